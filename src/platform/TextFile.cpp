/*
 * Reads text files through openRegularFile, so only regular files are read, stopping at the first
 * NUL or after maxBytes bytes.
 */
#include "platform/TextFile.h"

#include "platform/Error.h"
#include "platform/RegularFile.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace dravik {

namespace {

std::string cannotRead(const std::string& path, int error)
{
    return "Cannot open file \"" + path + "\". " + std::strerror(error);
}

} // namespace

bool fileExists(const std::string& path)
{
    struct stat st { };
    return ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

std::string readTextUntilNul(const std::string& path, std::size_t maxBytes)
{
    const UniqueFd fd = openRegularFile(path);
    std::string text;
    char block[65536];
    // Reading is done in 64 KiB blocks, so the last block can go past maxBytes. For example,
    // maxBytes 2047 with a 5000-byte file reads 5000 bytes and the resize keeps 2047.
    while (text.size() < maxBytes) {
        const ssize_t n = ::read(fd.get(), block, sizeof block);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            throw EFOpenError(cannotRead(path, errno));
        if (n == 0)
            break;
        const std::string_view got(block, static_cast<std::size_t>(n));
        const std::size_t nul = got.find('\0');
        text.append(got.substr(0, nul));
        // Bytes after a NUL are dropped, and reading stops there.
        if (nul != std::string_view::npos)
            break;
    }
    if (text.size() > maxBytes)
        text.resize(maxBytes);
    return text;
}

} // namespace dravik
