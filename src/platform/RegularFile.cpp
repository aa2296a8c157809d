#include "platform/RegularFile.h"

#include "platform/Error.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>

namespace dravik {
namespace {

std::string kindOf(mode_t mode)
{
    if (S_ISDIR(mode))
        return "a folder";
    if (S_ISFIFO(mode))
        return "a named pipe";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "a device";
    if (S_ISSOCK(mode))
        return "a socket";
    return "not a file";
}

std::string reasonFor(mode_t mode)
{
    if (S_ISREG(mode))
        return {};
    return "It is " + kindOf(mode) + ", not a regular file";
}

[[noreturn]] void cannotOpen(const std::string& path, const std::string& reason)
{
    throw EFOpenError("Cannot open file \"" + path + "\". " + reason);
}

} // namespace

std::string notRegularReason(const std::string& path, bool followLink)
{
    struct stat st { };
    const int result = followLink ? ::stat(path.c_str(), &st) : ::lstat(path.c_str(), &st);
    if (result != 0 || (!followLink && S_ISLNK(st.st_mode)))
        return {};
    return reasonFor(st.st_mode);
}

UniqueFd openRegularFile(const std::string& path)
{
    UniqueFd fd = openRegularFileIfThere(path);
    if (!fd)
        cannotOpen(path, std::strerror(ENOENT));
    return fd;
}

UniqueFd openRegularFileIfThere(const std::string& path)
{
    // Looking first keeps a device's open (which may act on the device) from
    // happening at all; O_NONBLOCK covers a pipe put there in between.
    if (const std::string why = notRegularReason(path, true); !why.empty())
        cannotOpen(path, why);
    UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!fd && errno == ENOENT)
        return fd;
    struct stat st { };
    if (!fd || ::fstat(fd.get(), &st) != 0)
        cannotOpen(path, std::strerror(errno));
    if (const std::string why = reasonFor(st.st_mode); !why.empty())
        cannotOpen(path, why);
    // Reads of a regular file never wait; the flag only mattered for the open.
    ::fcntl(fd.get(), F_SETFL, ::fcntl(fd.get(), F_GETFL) & ~O_NONBLOCK);
    return fd;
}

} // namespace dravik
