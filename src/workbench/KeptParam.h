#pragma once

#include <cstdint>
#include <string>

namespace dravik {

// A dataset attribute that arrived with the rows ("DEFAULT_ORDER", "LCID"): kept
// as it came and written again when the result set is saved.
struct KeptParam {
    std::string name;
    std::uint32_t typeWord = 0; // field type word of the value, as in a data packet
    // The value's bytes, little-endian, without length prefix or element count
    // (for an array, the elements).
    std::string value;

    bool operator==(const KeptParam&) const = default;
};

} // namespace dravik
