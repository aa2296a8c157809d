#pragma once

#include "workbench/FieldType.h"

#include <cstdint>
#include <optional>

namespace dravik {

// The type word a column of this kind gets in a packet; `units` is its size
// (for the decimal kinds its precision, for the nested kinds their count).
// Nothing for kinds the packet cannot carry.
std::optional<std::uint32_t> typeWordOf(FieldType kind, int units);

// The subtype number the data store keeps for a field kind (0: none).
int subtypeNumberOf(FieldType kind);

} // namespace dravik
