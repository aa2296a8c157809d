#include "PacketFile.h"

#include "Error.h"
#include "StreamPacket.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace dravik {
namespace {

class FileHandle {
public:
    explicit FileHandle(int fd)
        : fd_(fd)
    {
    }
    ~FileHandle()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    FileHandle(FileHandle&& other) noexcept
        : fd_(std::exchange(other.fd_, -1))
    {
    }
    FileHandle& operator=(FileHandle&&) = delete;

    int fd() const { return fd_; }
    bool isOpen() const { return fd_ >= 0; }
    // Closes now, so that a failing close can be reported.
    bool close()
    {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

std::string fileError(const char* format, const std::string& path)
{
    return std::string(format) + " \"" + path + "\". " + std::strerror(errno);
}

[[noreturn]] void cannotCreate(const std::string& path)
{
    throw EFCreateError(fileError("Cannot create file", path));
}

FileHandle createFile(const std::string& path)
{
    FileHandle file(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
    if (!file.isOpen())
        cannotCreate(path);
    return file;
}

// One write call carries the whole packet unless the system splits it.
void writeAll(FileHandle& file, const std::string& path, std::span<const std::uint8_t> bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(file.fd(), bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            cannotCreate(path);
        bytes = bytes.subspan(std::size_t(written));
    }
    if (!file.close())
        cannotCreate(path);
}

} // namespace

void writePacketFile(const std::string& path, std::span<const std::uint8_t> bytes)
{
    FileHandle file = createFile(path);
    writeAll(file, path, bytes);
}

void SavePacketFile(const std::string& path, PacketSource& source)
{
    FileHandle file = createFile(path);
    const std::vector<std::uint8_t> packet = StreamPacket(source);
    writeAll(file, path, packet);
}

DataPacket readPacketFile(const std::string& path)
{
    FileHandle file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat info { };
    if (!file.isOpen() || ::fstat(file.fd(), &info) != 0)
        throw EFOpenError(fileError("Cannot open file", path));
    std::vector<std::uint8_t> bytes(std::size_t(info.st_size));
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t got = ::read(file.fd(), bytes.data() + done, bytes.size() - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            throw EFOpenError(fileError("Cannot open file", path));
        if (got == 0)
            break;
        done += std::size_t(got);
    }
    bytes.resize(done);
    return PacketReader::parse(std::move(bytes));
}

} // namespace dravik
