/*
 * Takes an exclusive flock on a folder without blocking, and keeps retrying every 10 ms until the
 * patience runs out. On a failed open, a give-up or an error other than contention, held_ stays
 * false.
 */
#include "platform/FolderLock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <thread>

namespace dravik {

FolderLock::FolderLock(const std::string& folder, std::chrono::milliseconds patience)
    : fd_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
{
    if (!fd_)
        return;
    const auto giveUpAt = std::chrono::steady_clock::now() + patience;
    // LOCK_NB makes a busy lock return EWOULDBLOCK at once, so the loop itself controls how long
    // it waits.
    while (!(held_ = ::flock(fd_.get(), LOCK_EX | LOCK_NB) == 0)) {
        // Any other error ends the wait at once, just as the deadline does.
        if ((errno != EWOULDBLOCK && errno != EINTR) || std::chrono::steady_clock::now() >= giveUpAt)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

} // namespace dravik
