#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace dravik {

// An optional parameter of a column or of the whole packet. `value` holds the
// value without length prefix or element count: for an array, the elements.
struct PacketParameter {
    std::string name;
    std::uint32_t typeWord = 0;
    std::vector<std::uint8_t> value;

    bool operator==(const PacketParameter&) const = default;
};

} // namespace dravik
