/*
 * Keeps each running repeat timer as an entry under its own key, holding the Qt timer id and the
 * tick. The handle that start returns refers to the key, and destroying it kills the Qt timer and
 * erases the entry.
 */
#include "widgets/QtRepeatClock.h"

#include <QTimerEvent>

class QtRepeatClock::Timer : public dravik::RepeatTimer {
public:
    Timer(QtRepeatClock& clock, int key)
        : clock_(clock)
        , key_(key)
    {
    }

    ~Timer() override
    {
        clock_.killTimer(clock_.entries_.at(key_).timerId);
        clock_.entries_.erase(key_);
    }

    void setInterval(int milliseconds) override
    {
        Entry& entry = clock_.entries_.at(key_);
        clock_.killTimer(entry.timerId);
        // A QObject timer's interval cannot be changed in place, so a new one is started and its
        // id stored for timerEvent to match.
        entry.timerId = clock_.startTimer(milliseconds, Qt::PreciseTimer);
    }

private:
    QtRepeatClock& clock_;
    int key_;
};

std::unique_ptr<dravik::RepeatTimer> QtRepeatClock::start(int milliseconds, std::function<void()> tick)
{
    const int key = nextKey_++;
    entries_[key] = { startTimer(milliseconds, Qt::PreciseTimer), std::move(tick) };
    return std::make_unique<Timer>(*this, key);
}

void QtRepeatClock::timerEvent(QTimerEvent* event)
{
    for (const auto& [key, entry] : entries_) {
        if (entry.timerId == event->timerId()) {
            const std::function<void()> tick = entry.tick; // the tick may end its own timer
            tick();
            return;
        }
    }
}
