#pragma once

#include <cstdint>
#include <ibase.h>

namespace dravik {

// The client counts days from 17 November 1858; the driver interface from
// 1 January of year 1, which is day 1. Times are the same ticks on both sides.
constexpr std::int32_t kFirebirdDayOffset = 678576;

constexpr std::int32_t dayNumberOf(ISC_DATE date)
{
    return date + kFirebirdDayOffset;
}

constexpr ISC_DATE firebirdDateOf(std::int32_t dayNumber)
{
    return dayNumber - kFirebirdDayOffset;
}

} // namespace dravik
