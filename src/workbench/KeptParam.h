#pragma once

#include <cstdint>
#include <string>

namespace dravik {

// A dataset attribute that arrived with the rows ("DEFAULT_ORDER", "LCID"): kept
// as it came and written again when the result set is saved.
struct KeptParam {
    std::string name;
    std::uint32_t typeWord = 0; // field type word of the value, as in a data packet
    std::string value; // the value's bytes, little-endian, as in a data packet

    bool operator==(const KeptParam&) const = default;
};

} // namespace dravik
