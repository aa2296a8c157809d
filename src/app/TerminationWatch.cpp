/*
 * Turns termination signals into an event-loop callback: a notifier watches the signal reader's
 * descriptor, and each wake-up drains every pending signal before calling onSignal once.
 */
#include "app/TerminationWatch.h"

#include "platform/TerminationSignals.h"

#include <QSocketNotifier>

// reader_ is declared before notifier_, so its descriptor exists when the notifier is built.
TerminationWatch::TerminationWatch(std::function<void()> onSignal, QObject* parent)
    : QObject(parent)
    , reader_(dravik::terminationSignalReader())
    , notifier_(new QSocketNotifier(reader_.get(), QSocketNotifier::Read, this))
    , onSignal_(std::move(onSignal))
{
    connect(notifier_, &QSocketNotifier::activated, this, &TerminationWatch::readSignals);
}

void TerminationWatch::readSignals()
{
    bool arrived = false;
    while (dravik::takeTerminationSignal(reader_.get()))
        arrived = true;
    if (arrived)
        onSignal_();
}
