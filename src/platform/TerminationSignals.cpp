/*
 * Builds the set SIGTERM, SIGINT and SIGHUP in one place, so blocking, unblocking and the signalfd
 * reader all use the same signals.
 */
#include "platform/TerminationSignals.h"

#include "platform/Error.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/signalfd.h>

namespace dravik {

namespace {

sigset_t terminationSignals()
{
    sigset_t set;
    sigemptyset(&set);
    for (int signal : { SIGTERM, SIGINT, SIGHUP })
        sigaddset(&set, signal);
    return set;
}

void setMask(int how)
{
    const sigset_t set = terminationSignals();
    // pthread_sigmask returns its error number rather than setting errno.
    if (const int error = pthread_sigmask(how, &set, nullptr))
        throw Error(std::string("Cannot change the signal mask: ") + std::strerror(error));
}

} // namespace

void blockTerminationSignals()
{
    setMask(SIG_BLOCK);
}

void unblockTerminationSignals()
{
    setMask(SIG_UNBLOCK);
}

UniqueFd terminationSignalReader()
{
    const sigset_t set = terminationSignals();
    // SFD_NONBLOCK makes a read with no pending signal fail instead of waiting, and
    // takeTerminationSignal relies on that.
    UniqueFd reader(::signalfd(-1, &set, SFD_NONBLOCK | SFD_CLOEXEC));
    if (!reader)
        throw Error(std::string("Cannot read signals: ") + std::strerror(errno));
    return reader;
}

bool takeTerminationSignal(int reader)
{
    signalfd_siginfo info {};
    // Each full-sized read takes one queued signal, and a failed or short read means none was
    // pending.
    return ::read(reader, &info, sizeof info) == static_cast<ssize_t>(sizeof info);
}

} // namespace dravik
