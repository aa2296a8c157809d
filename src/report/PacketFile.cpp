/*
 * Writes packet bytes to a file and reads a packet file back into parsed form. Saving creates the
 * file empty first and only then builds the packet into it. Reading loads the whole file by its
 * size and hands the bytes to PacketReader::parse.
 */
#include "report/PacketFile.h"

#include "platform/Error.h"
#include "report/StreamPacket.h"
#include "platform/TextFile.h"
#include "platform/UniqueFd.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dravik {
namespace {

std::string_view asText(std::span<const std::uint8_t> bytes)
{
    return { reinterpret_cast<const char*>(bytes.data()), bytes.size() };
}

[[noreturn]] void cannotOpen(const std::string& path)
{
    throw EFOpenError("Cannot open file \"" + path + "\". " + std::strerror(errno));
}

} // namespace

void writePacketFile(const std::string& path, std::span<const std::uint8_t> bytes)
{
    writeWholeFile(path, asText(bytes));
}

void SavePacketFile(const std::string& path, PacketSource& source)
{
    // Creating the empty file before building means a packet that fails to build leaves an
    // existing, empty file behind.
    writeWholeFile(path, {});
    writePacketFile(path, StreamPacket(source));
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
        // A read interrupted by a signal is retried.
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            cannotOpen(path);
        // An early end of file stops the loop, and resize then keeps only the bytes actually read.
        if (got == 0)
            break;
        done += std::size_t(got);
    }
    bytes.resize(done);
    return PacketReader::parse(std::move(bytes));
}

} // namespace dravik
