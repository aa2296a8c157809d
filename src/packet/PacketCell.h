#pragma once

#include <cstdint>
#include <span>

namespace dravik {

// How a column of a row stands in a packet: a value, null, or (for a BLOB of a
// modified row) not changed. The numbers are the writer's value statuses.
enum class CellState : std::uint8_t { Value = 0, Null = 1, NotChanged = 2 };

// One column of one row. `bytes` is the value in packet encoding without its
// length prefix; empty unless the state is Value.
struct PacketCell {
    CellState state = CellState::Null;
    std::span<const std::uint8_t> bytes;
};

} // namespace dravik
