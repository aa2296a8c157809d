#pragma once

#include "report/PacketReader.h"
#include "report/PacketSource.h"

#include <cstdint>
#include <span>
#include <string>

namespace dravik {

// Writes the packet bytes to `path`, created or replaced, in one write with
// nothing before or after them. Raises EFCreateError "Cannot create file "%s". %s".
void writePacketFile(const std::string& path, std::span<const std::uint8_t> bytes);

// The result set's save to file: creates the file, builds the packet and
// writes it. When the packet cannot be built (EDBClient) the file stays empty.
void SavePacketFile(const std::string& path, PacketSource& source);

// Reads and parses a packet file. Raises EFOpenError "Cannot open file "%s". %s"
// or EPacketFormat.
DataPacket readPacketFile(const std::string& path);

} // namespace dravik
