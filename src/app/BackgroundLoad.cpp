#include "app/BackgroundLoad.h"

#include "app/LoadProgress.h"
#include "connection/SqlConnection.h"
#include "workbench/ClientDataSet.h"

#include <QScopeGuard>

namespace {

QString rowsRead(std::uint32_t rows)
{
    return QStringLiteral("%1 rows read").arg(rows);
}

QString statementRuns(std::uint32_t /*rows*/)
{
    return QStringLiteral("The statement is running");
}

} // namespace

BackgroundLoad::BackgroundLoad(QWidget& window, dravik::ClientDataSet& results,
    dravik::SqlConnection& connection, std::chrono::milliseconds progressDelay)
    : window_(window)
    , results_(results)
    , connection_(connection)
    , progressDelay_(progressDelay)
{
    results_.setLoadRunner([this](const std::function<void()>& load) { runConnected(load, rowsRead); });
    results_.setLoadProgress([this](std::uint32_t rows) { report(rows); });
}

BackgroundLoad::~BackgroundLoad()
{
    results_.setLoadRunner({});
    results_.setLoadProgress({});
}

void BackgroundLoad::execute(const std::function<void()>& statement)
{
    runConnected(statement, statementRuns);
}

void BackgroundLoad::runConnected(
    const std::function<void()>& work, std::function<QString(std::uint32_t)> caption)
{
    connection_.open();
    LoadProgress progress(
        window_, progressDelay_, [this] { connection_.cancelOperation(); }, std::move(caption));
    shown_ = &progress;
    const auto forget = qScopeGuard([this] { shown_ = nullptr; });
    progress.run(work);
}

void BackgroundLoad::report(std::uint32_t rows)
{
    if (shown_)
        shown_->report(rows);
}
