#pragma once

#include "widgets/RepeatClock.h"

#include <QObject>
#include <functional>
#include <map>

// The auto-repeat's timers on the event loop: their ticks come as timer
// events on the user-interface thread. A tick must not throw.
class QtRepeatClock : public QObject, public dravik::RepeatClock {
public:
    using QObject::QObject;

    std::unique_ptr<dravik::RepeatTimer> start(int milliseconds, std::function<void()> tick) override;

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    class Timer;
    struct Entry {
        int timerId;
        std::function<void()> tick;
    };

    int nextKey_ = 1;
    std::map<int, Entry> entries_;
};
