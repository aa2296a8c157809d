#pragma once

#include "packet/PacketOutput.h"
#include "packet/PacketReader.h"
#include "platform/UniqueFd.h"

#include <string>

namespace dravik {

// A packet file being written: created, or emptied when it exists, on
// construction, then written as the packet is built. Every failure raises
// EFCreateError "Cannot create file "%s". %s".
class PacketFile : public PacketOutput {
public:
    explicit PacketFile(std::string path);

    void append(std::span<const std::uint8_t> bytes) override;
    void rewrite(std::size_t offset, std::span<const std::uint8_t> bytes) override;

    // Closes the file; raises when its last bytes cannot be written.
    void close();

    // Leaves the file empty, as a packet that could not be built leaves it.
    // Never raises: it runs while another failure is on its way out.
    void empty() noexcept;

private:
    [[noreturn]] void fail() const;

    std::string path_;
    UniqueFd fd_;
};

// Reads and parses a packet file. Raises EFOpenError "Cannot open file "%s". %s"
// or EPacketFormat.
DataPacket readPacketFile(const std::string& path);

} // namespace dravik
