#include "app/BackgroundLoad.h"

#include "app/LoadProgress.h"
#include "connection/SqlConnection.h"
#include "workbench/ClientDataSet.h"

#include <QScopeGuard>

BackgroundLoad::BackgroundLoad(QWidget& window, dravik::ClientDataSet& results,
    dravik::SqlConnection& connection, std::chrono::milliseconds progressDelay)
    : window_(window)
    , results_(results)
    , connection_(connection)
    , progressDelay_(progressDelay)
{
    results_.setLoadRunner([this](const std::function<void()>& load) { runConnected(load); });
    results_.setLoadProgress([this](std::uint32_t rows) { report(rows); });
}

BackgroundLoad::~BackgroundLoad()
{
    results_.setLoadRunner({});
    results_.setLoadProgress({});
}

void BackgroundLoad::runConnected(const std::function<void()>& work)
{
    connection_.open();
    LoadProgress progress(window_, progressDelay_, [this] { connection_.cancelOperation(); });
    shown_ = &progress;
    const auto forget = qScopeGuard([this] { shown_ = nullptr; });
    progress.run(work);
}

void BackgroundLoad::report(std::uint32_t rows)
{
    if (shown_)
        shown_->report(rows);
}
