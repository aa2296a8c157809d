/*
 * Adapts a ReplacingFile to the PacketOutput interface so a packet can be streamed into a file,
 * and reads a whole packet file back for PacketReader. Appended and rewritten bytes go straight to
 * the file as characters; close commits it, and empty truncates it before committing.
 */
#include "packet/PacketFile.h"

#include "platform/Error.h"
#include "platform/RegularFile.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace dravik {
namespace {

// Uses errno as the call that just failed left it, so it must be called right after that call.
[[noreturn]] void cannotOpen(const std::string& path)
{
    throw EFOpenError("Cannot open file \"" + path + "\". " + std::strerror(errno));
}

} // namespace

PacketFile::PacketFile(std::string path, mode_t mode)
    : file_(std::move(path), mode)
{
}

void PacketFile::append(std::span<const std::uint8_t> bytes)
{
    file_.append({ reinterpret_cast<const char*>(bytes.data()), bytes.size() });
}

void PacketFile::rewrite(std::size_t offset, std::span<const std::uint8_t> bytes)
{
    file_.writeAt(offset, { reinterpret_cast<const char*>(bytes.data()), bytes.size() });
}

void PacketFile::close()
{
    file_.commit();
}

void PacketFile::empty() noexcept
{
    // Truncating first makes the committed file empty rather than holding part of a packet.
    try {
        file_.truncate();
        file_.commit();
    } catch (const std::exception&) {
        // Nothing more can be done here: the first failure is the one reported.
    }
}

DataPacket readPacketFile(const std::string& path)
{
    const UniqueFd fd = openRegularFile(path);
    struct stat info { };
    if (::fstat(fd.get(), &info) != 0)
        cannotOpen(path);
    std::vector<std::uint8_t> bytes(std::size_t(info.st_size));
    std::size_t done = 0;
    // A short read resumes where it stopped and EINTR retries the read; a file that shrank since
    // fstat ends the loop early, and the resize after it keeps only the bytes actually read.
    while (done < bytes.size()) {
        const ssize_t got = ::read(fd.get(), bytes.data() + done, bytes.size() - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            cannotOpen(path);
        if (got == 0)
            break;
        done += std::size_t(got);
    }
    bytes.resize(done);
    return PacketReader::parse(std::move(bytes));
}

} // namespace dravik
