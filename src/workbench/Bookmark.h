#pragma once

#include <cstdint>

namespace dravik {

// Designates a row of one opening of a result set; it follows the row through
// its later versions. A plain value: nothing needs releasing.
struct Bookmark {
    std::uint64_t generation = 0; // which opening or refresh issued it
    std::uint32_t row = 0; // physical index of the version it was taken on

    bool operator==(const Bookmark&) const = default;
};

} // namespace dravik
