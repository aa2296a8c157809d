#include "app/BackgroundLoad.h"

#include "app/CodePageText.h"
#include "app/LoadLine.h"
#include "app/LoadProgress.h"
#include "connection/SqlConnection.h"
#include "workbench/ClientDataSet.h"

#include <QScopeGuard>
#include <algorithm>

namespace {

// Rows join the grid at most this often, so that painting never slows the
// load; once the load has run a while, and the first screens are long full,
// less often still, which the growing scroll bar does not show.
constexpr std::chrono::milliseconds kTakeInterval { 100 };
constexpr std::chrono::milliseconds kLaterTakeInterval { 250 };
constexpr std::chrono::milliseconds kEarlyLoad { 1000 };

QString rowsRead(std::uint32_t rows)
{
    return QStringLiteral("%1 rows read").arg(rows);
}

QString statementRuns(std::uint32_t /*rows*/)
{
    return QStringLiteral("The statement is running");
}

} // namespace

BackgroundLoad::BackgroundLoad(LoadLine& line, dravik::ClientDataSet& results,
    dravik::SqlConnection& connection, const CodePageText& text, std::chrono::milliseconds progressDelay)
    : line_(line)
    , results_(results)
    , connection_(connection)
    , text_(text)
    , progressDelay_(progressDelay)
{
    taking_.setSingleShot(true);
    QObject::connect(&taking_, &QTimer::timeout, [this] { takeRows(); });
    results_.setLoadRunner([this](const std::function<void()>& load) { run(load); });
    results_.setLoadProgress([this](std::uint32_t rows) { report(rows); });
    results_.setRowsArrived([this] { rowsArrived(); });
    results_.addObserver(this);
}

BackgroundLoad::~BackgroundLoad()
{
    results_.removeObserver(this);
    results_.setRowsArrived({});
    results_.setLoadRunner({});
    results_.setLoadProgress({});
}

void BackgroundLoad::execute(const std::function<void()>& statement)
{
    runConnected(statement, statementRuns);
}

void BackgroundLoad::run(const std::function<void()>& load)
{
    runConnected(load, rowsRead);
}

void BackgroundLoad::runConnected(
    const std::function<void()>& work, std::function<QString(std::uint32_t)> caption)
{
    connection_.open();
    LoadProgress progress(
        line_, progressDelay_, [this] { connection_.cancelOperation(); }, std::move(caption));
    shown_ = &progress;
    sinceStarted_.start();
    const auto forget = qScopeGuard([this] { shown_ = nullptr; });
    progress.run(work);
}

void BackgroundLoad::report(std::uint32_t rows)
{
    if (shown_)
        shown_->report(rows);
}

bool BackgroundLoad::mayStart()
{
    if (!running())
        return true;
    shown_->showNow();
    line_.showWaitNotice();
    return false;
}

void BackgroundLoad::cancel()
{
    if (running())
        shown_->cancel();
}

void BackgroundLoad::rowsArrived()
{
    QMetaObject::invokeMethod(
        &taking_,
        [this] {
            if (taking_.isActive())
                return;
            const std::chrono::milliseconds interval
                = sinceStarted_.elapsed() < kEarlyLoad.count() ? kTakeInterval : kLaterTakeInterval;
            const std::chrono::milliseconds since(
                sinceTaken_.isValid() ? sinceTaken_.elapsed() : interval.count());
            taking_.start(std::max(std::chrono::milliseconds(0), interval - since));
        },
        Qt::QueuedConnection);
}

void BackgroundLoad::takeRows()
{
    sinceTaken_.start();
    results_.takeArrivedRows();
}

// The line tells of a partial result until the next load or the result's end.
void BackgroundLoad::loadingChanged()
{
    // A take still pending from the last load would hold the next load's first rows back.
    taking_.stop();
    if (results_.loading() || !results_.partial()) {
        line_.hideLine();
        return;
    }
    const QString rows = QStringLiteral("stopped after %1 rows").arg(results_.recordCount());
    const std::string& reason = results_.stopReason();
    line_.showStopped(reason.empty() ? rows : rows + QStringLiteral(": ") + text_.toQString(reason));
}

void BackgroundLoad::dataSetClosed()
{
    line_.hideLine();
}
