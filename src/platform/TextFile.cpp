#include "platform/TextFile.h"

#include "platform/Error.h"
#include "platform/UniqueFd.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dravik {

namespace {

std::string cannot(const char* what, const std::string& path, int error)
{
    return std::string("Cannot ") + what + " file \"" + path + "\". " + std::strerror(error);
}

} // namespace

bool fileExists(const std::string& path)
{
    struct stat st { };
    return ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

std::string readTextUntilNul(const std::string& path, std::size_t maxBytes)
{
    const UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd)
        throw EFOpenError(cannot("open", path, errno));
    std::string text;
    char block[65536];
    while (text.size() < maxBytes) {
        const ssize_t n = ::read(fd.get(), block, sizeof block);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            throw EFOpenError(cannot("open", path, errno));
        if (n == 0)
            break;
        const std::string_view got(block, static_cast<std::size_t>(n));
        const std::size_t nul = got.find('\0');
        text.append(got.substr(0, nul));
        if (nul != std::string_view::npos)
            break;
    }
    if (text.size() > maxBytes)
        text.resize(maxBytes);
    return text;
}

void writeWholeFile(const std::string& path, std::string_view bytes)
{
    UniqueFd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
    if (!fd)
        throw EFCreateError(cannot("create", path, errno));
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd.get(), bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            throw EFCreateError(cannot("create", path, errno));
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    if (::close(fd.release()) != 0)
        throw EFCreateError(cannot("create", path, errno));
}

} // namespace dravik
