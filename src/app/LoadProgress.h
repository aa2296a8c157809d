#pragma once

#include "platform/Error.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>

class LoadLine;
class QString;

// The user pressed Cancel while rows were loading. Not a failure: nothing is
// reported.
class ELoadCancelled : public dravik::SilentAbort {
public:
    const char* what() const noexcept override { return "load cancelled"; }
};

// A long load or statement in the window. The work runs on a thread of its own
// while this thread goes on serving the window, which stays usable for
// looking; once `delay` has passed, the load line shows its caption (for a
// load, the rows read so far) with Cancel. Cancel stops the load at its next
// batch of rows and calls `interrupt`, which asks the server to stop a call in
// progress.
class LoadProgress {
public:
    // The line's text from the rows reported so far.
    using Caption = std::function<QString(std::uint32_t rows)>;

    LoadProgress(LoadLine& line, std::chrono::milliseconds delay, std::function<void()> interrupt, Caption caption);
    ~LoadProgress();
    LoadProgress(const LoadProgress&) = delete;
    LoadProgress& operator=(const LoadProgress&) = delete;

    // Returns once `load` has ended, passing on what it threw; a load that
    // failed after Cancel throws ELoadCancelled instead. A load that ended
    // whole ends whole, Cancel or not.
    void run(const std::function<void()>& load);

    // Called by the load between batches of rows, on the load's thread.
    // Throws ELoadCancelled after Cancel, which stops the load there.
    void report(std::uint32_t rows);

    // The line shows at once, not after the delay.
    void showNow();

    // What the line's Cancel does.
    void cancel();

private:
    void showCount();

    LoadLine& line_;
    std::chrono::milliseconds delay_;
    std::function<void()> interrupt_;
    Caption caption_;
    std::atomic<std::uint32_t> rows_ { 0 };
    std::atomic<bool> cancelled_ { false };
    bool shown_ = false;
};
