#pragma once

#include <cstdint>
#include <span>

namespace dravik {

// How a column of a row stands in a packet: a value, null, or (for a BLOB of a
// modified row) not changed.
enum class CellState : std::uint8_t { Value, Null, NotChanged };

// One column of one row. `bytes` is the value in packet encoding without its
// length prefix; empty unless the state is Value.
struct PacketCell {
    CellState state = CellState::Null;
    std::span<const std::uint8_t> bytes;
};

} // namespace dravik
