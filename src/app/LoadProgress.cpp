/*
 * Runs a load on a worker thread while a local event loop keeps serving the window. A single-shot
 * timer reveals the load line after the delay, and a 100 ms timer refreshes the row count. The
 * worker passes its row count through an atomic, and Cancel sets an atomic flag that report()
 * turns into ELoadCancelled on the worker's next batch. run() returns once the worker has posted
 * quit to the loop and been joined.
 */
#include "app/LoadProgress.h"

#include "app/LoadLine.h"

#include <QEventLoop>
#include <QTimer>
#include <exception>
#include <thread>

namespace {

constexpr std::chrono::milliseconds kCountInterval { 100 };

} // namespace

LoadProgress::LoadProgress(
    LoadLine& line, std::chrono::milliseconds delay, std::function<void()> interrupt, Caption caption)
    : line_(line)
    , delay_(delay)
    , interrupt_(std::move(interrupt))
    , caption_(std::move(caption))
{
}

LoadProgress::~LoadProgress() = default;

// The window's thread serves its events from the start: rows handed over
// while loading must reach the grid, however short the load.
void LoadProgress::run(const std::function<void()>& load)
{
    QEventLoop waiting;
    std::exception_ptr failure;
    const QMetaObject::Connection cancelling
        = QObject::connect(&line_, &LoadLine::cancelPressed, &waiting, [this] { cancel(); });
    QTimer delay;
    delay.setSingleShot(true);
    QObject::connect(&delay, &QTimer::timeout, [this] { showNow(); });
    QTimer counter;
    QObject::connect(&counter, &QTimer::timeout, [this] { showCount(); });
    {
        // The jthread joins when the inner block ends, so the worker has finished before failure
        // is read below.
        const std::jthread loader([&] {
            try {
                load();
            } catch (...) {
                failure = std::current_exception();
            }
            // Quit is queued so it runs on the window's thread. If the worker ends before exec
            // starts, the call waits in the queue instead of being lost.
            QMetaObject::invokeMethod(&waiting, &QEventLoop::quit, Qt::QueuedConnection);
        });
        delay.start(delay_);
        counter.start(kCountInterval);
        waiting.exec();
    }
    QObject::disconnect(cancelling);
    if (shown_)
        line_.hideLine();
    // Any failure after Cancel, including the one report() throws, becomes ELoadCancelled. A load
    // that returned normally throws nothing, even when Cancel was pressed.
    if (failure && cancelled_)
        throw ELoadCancelled();
    if (failure)
        std::rethrow_exception(failure);
}

void LoadProgress::report(std::uint32_t rows)
{
    // Relaxed order is enough because the count is only read for display.
    rows_.store(rows, std::memory_order_relaxed);
    if (cancelled_)
        throw ELoadCancelled();
}

void LoadProgress::showNow()
{
    shown_ = true;
    showCount();
}

void LoadProgress::showCount()
{
    // After Cancel the count is no longer updated, so the line keeps its last count.
    if (shown_ && !cancelled_)
        line_.showRunning(caption_(rows_.load(std::memory_order_relaxed)));
}

void LoadProgress::cancel()
{
    // exchange makes a second Cancel, from the button or Esc, do nothing.
    if (cancelled_.exchange(true))
        return;
    line_.showCancelling();
    if (interrupt_)
        interrupt_();
}
