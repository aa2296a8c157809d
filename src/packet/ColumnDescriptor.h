#pragma once

#include "packet/PacketParameter.h"

#include <cstdint>
#include <string>
#include <vector>

namespace dravik {

// A column as the packet describes it: what the writer's AddColumn takes.
struct ColumnDescriptor {
    std::string name; // at most 31 bytes
    std::uint32_t typeWord = 0;
    std::uint16_t attributes = 0;
};

// A column read from a packet: its descriptor and the field-level parameters
// that followed it.
struct PacketColumn : ColumnDescriptor {
    std::vector<PacketParameter> parameters;
};

} // namespace dravik
