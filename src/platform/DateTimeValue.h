#pragma once

#include <compare>
#include <cstdint>

namespace dravik {

// Dates are day numbers, 1 January of year 1 being day 1 (30 December 1899 is
// 693594); times are ticks of 1/10000 s since midnight, as the server keeps them.
inline constexpr std::uint32_t kTicksPerSecond = 10000;
inline constexpr std::uint32_t kTicksPerDay = 86400u * kTicksPerSecond;

// A TIMESTAMP value as the server keeps it: a day number and the ticks since
// that day's midnight. (A data packet writes it in calendar fields instead.)
struct DayTicks {
    std::int32_t day = 0;
    std::uint32_t ticks = 0;

    auto operator<=>(const DayTicks&) const = default;
};

struct CivilDate {
    int year = 1;
    int month = 1;
    int day = 1;

    bool operator==(const CivilDate&) const = default;
};

// Proleptic Gregorian calendar both ways.
std::int32_t dayNumber(int year, int month, int day);
CivilDate civilDate(std::int32_t dayNumber);

// True when the day exists in the calendar.
bool validCivilDate(const CivilDate& date);

} // namespace dravik
