#pragma once

#include "packet/PacketOutput.h"
#include "packet/PacketReader.h"
#include "platform/ReplacingFile.h"

#include <string>

namespace dravik {

// A packet file being written: built under a temporary name beside it and put
// in its place by close(), so a reader never sees half a packet and a link at
// the name is replaced, not followed. Every failure raises EFCreateError
// "Cannot create file "%s". %s"; a name that is a folder, pipe, device or
// socket is refused on construction.
class PacketFile : public PacketOutput {
public:
    explicit PacketFile(std::string path, mode_t mode = kPrivateFileMode);

    void append(std::span<const std::uint8_t> bytes) override;
    void rewrite(std::size_t offset, std::span<const std::uint8_t> bytes) override;

    // Puts the packet in the file's place; raises when it cannot.
    void close();

    // Puts an empty file in the file's place, as a packet that could not be
    // built leaves it. Never raises: it runs while another failure is on its
    // way out.
    void empty() noexcept;

private:
    ReplacingFile file_;
};

// Reads and parses a packet file. Raises EFOpenError "Cannot open file "%s". %s"
// (also for a name that is no regular file: it never waits on a pipe) or
// EPacketFormat.
DataPacket readPacketFile(const std::string& path);

} // namespace dravik
