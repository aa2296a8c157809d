#pragma once

#include "platform/UniqueFd.h"

#include <QObject>
#include <functional>

class QSocketNotifier;

// Runs `onSignal` on the event loop when SIGTERM, SIGINT or SIGHUP arrives;
// they must be blocked (dravik::blockTerminationSignals) before any thread starts.
class TerminationWatch : public QObject {
public:
    explicit TerminationWatch(std::function<void()> onSignal, QObject* parent = nullptr);

private:
    void readSignals();

    dravik::UniqueFd reader_;
    QSocketNotifier* notifier_;
    std::function<void()> onSignal_;
};
