#pragma once

#include "packet/PacketFile.h"
#include "report/PacketSource.h"

#include <cstdint>
#include <vector>

namespace dravik {

// Builds the data packet of the source's whole content: every column that is
// not internally calculated, with its width, decimals, subtype and calculated
// parameters and the kept ones; the kept dataset parameters after the change
// log; the rows in the default order when no change is pending, else all rows
// in physical order. Raises EDBClient.
std::vector<std::uint8_t> buildPacket(PacketSource& source);

// Writes that packet to a file just created as it is built, and closes it:
// the same bytes, without a copy of the packet in memory. When the packet
// cannot be built (EDBClient) or written (EFCreateError) the file is left empty.
void writePacket(PacketSource& source, PacketFile& file);

} // namespace dravik
