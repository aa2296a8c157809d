#pragma once

#include <cstdint>

namespace dravik {

// 10^exponent for the scales of decimals (0 to 18).
constexpr std::int64_t powerOfTen(int exponent)
{
    std::int64_t value = 1;
    for (int i = 0; i < exponent; ++i)
        value *= 10;
    return value;
}

} // namespace dravik
