#pragma once

#include <functional>
#include <memory>

namespace dravik {

// A running timer; destroying it stops it.
class RepeatTimer {
public:
    virtual ~RepeatTimer() = default;
    // The next tick comes this many milliseconds from now, then at that pace.
    virtual void setInterval(int milliseconds) = 0;
};

// Makes the timers of the navigator's auto-repeat: the event loop's in the
// program, one stepped by hand in tests.
class RepeatClock {
public:
    virtual std::unique_ptr<RepeatTimer> start(int milliseconds, std::function<void()> tick) = 0;

protected:
    ~RepeatClock() = default;
};

// Milliseconds before the first repeat and between further ones.
struct RepeatInterval {
    int InitialDelay = 500;
    int Interval = 100;
};

} // namespace dravik
