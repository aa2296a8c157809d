#include "packet/PacketFile.h"

#include "platform/Error.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dravik {
namespace {

[[noreturn]] void cannotOpen(const std::string& path)
{
    throw EFOpenError("Cannot open file \"" + path + "\". " + std::strerror(errno));
}

} // namespace

PacketFile::PacketFile(std::string path)
    : path_(std::move(path))
    , fd_(::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666))
{
    if (!fd_)
        fail();
}

void PacketFile::fail() const
{
    throw EFCreateError("Cannot create file \"" + path_ + "\". " + std::strerror(errno));
}

void PacketFile::append(std::span<const std::uint8_t> bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd_.get(), bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            fail();
        bytes = bytes.subspan(std::size_t(n));
    }
}

void PacketFile::rewrite(std::size_t offset, std::span<const std::uint8_t> bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = ::pwrite(fd_.get(), bytes.data(), bytes.size(), off_t(offset));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            fail();
        bytes = bytes.subspan(std::size_t(n));
        offset += std::size_t(n);
    }
}

void PacketFile::close()
{
    if (::close(fd_.release()) != 0)
        fail();
}

void PacketFile::empty() noexcept
{
    // Nothing more can be done about a failure here: the first one is reported.
    if (fd_ && ::ftruncate(fd_.get(), 0) == 0)
        ::lseek(fd_.get(), 0, SEEK_SET);
}

DataPacket readPacketFile(const std::string& path)
{
    const UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat info { };
    if (!fd || ::fstat(fd.get(), &info) != 0)
        cannotOpen(path);
    std::vector<std::uint8_t> bytes(std::size_t(info.st_size));
    std::size_t done = 0;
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
