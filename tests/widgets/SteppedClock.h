/*
 * Keeps a test clock whose time moves only when advanceTo is called. start stores each timer in a
 * map under a rising id, with its interval and next due time, and returns a handle whose
 * destruction erases that entry. advanceTo keeps picking the earliest entry due at or before the
 * target time. It sets now to that entry's due time, moves the entry one interval later and runs
 * its tick, so one step can fire a timer many times.
 */
#pragma once

#include "widgets/RepeatClock.h"

#include <functional>
#include <map>
#include <memory>

namespace dravik::test {

// A clock that moves only when the test steps it, firing the ticks that fall
// due on the way in order, each at its own time.
class SteppedClock : public RepeatClock {
public:
    std::unique_ptr<RepeatTimer> start(int milliseconds, std::function<void()> tick) override
    {
        const int id = nextId_++;
        timers_[id] = { milliseconds, now_ + milliseconds, std::move(tick) };
        return std::make_unique<Timer>(*this, id);
    }

    int now() const { return now_; }
    std::size_t running() const { return timers_.size(); }

    void advanceTo(int time)
    {
        // The map is scanned again after every tick because the tick may have changed or ended
        // timers; on equal due times the lowest id wins, since only a strictly earlier time
        // replaces the pick.
        for (auto due = nextDue(time); due != timers_.end(); due = nextDue(time)) {
            now_ = due->second.due;
            // The entry is moved before its tick runs, so a tick that calls setInterval overrides
            // this new due time.
            due->second.due += due->second.interval;
            const std::function<void()> tick = due->second.tick; // the tick may end its timer
            tick();
        }
        now_ = time;
    }

private:
    struct Entry {
        int interval;
        int due;
        std::function<void()> tick;
    };

    class Timer : public RepeatTimer {
    public:
        Timer(SteppedClock& clock, int id)
            : clock_(clock)
            , id_(id)
        {
        }
        ~Timer() override { clock_.timers_.erase(id_); }
        void setInterval(int milliseconds) override
        {
            Entry& entry = clock_.timers_.at(id_);
            entry.interval = milliseconds;
            // The new interval counts from now, not from the old due time: at now 650 an interval
            // of 100 makes the next due time 750.
            entry.due = clock_.now_ + milliseconds;
        }

    private:
        SteppedClock& clock_;
        int id_;
    };

    std::map<int, Entry>::iterator nextDue(int time)
    {
        auto first = timers_.end();
        for (auto it = timers_.begin(); it != timers_.end(); ++it)
            if (it->second.due <= time && (first == timers_.end() || it->second.due < first->second.due))
                first = it;
        return first;
    }

    int now_ = 0;
    int nextId_ = 1;
    std::map<int, Entry> timers_;
};

} // namespace dravik::test
