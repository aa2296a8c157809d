/*
 * Checks dayNumber at fixed dates, from 1-1-1 (day 1) to 9999-12-31, and checks that civilDate
 * maps day numbers back to the same date.
 */
#include "workbench/DateTimeValue.h"

#include <gtest/gtest.h>

namespace dravik {
namespace {

// Packet dates are these day numbers.
TEST(Dates, DayNumbers)
{
    EXPECT_EQ(dayNumber(1, 1, 1), 1);
    EXPECT_EQ(dayNumber(1899, 12, 30), 693594);
    EXPECT_EQ(dayNumber(2000, 1, 1), 730120);
    EXPECT_EQ(dayNumber(2024, 2, 29), 738945);
    EXPECT_EQ(dayNumber(9999, 12, 31), 3652059);
    EXPECT_EQ(civilDate(738945), (CivilDate { 2024, 2, 29 }));
    // Round-trips every 997th day below 800000 through civilDate and back.
    for (std::int32_t day = 1; day < 800000; day += 997) {
        const CivilDate date = civilDate(day);
        EXPECT_EQ(dayNumber(date.year, date.month, date.day), day);
    }
}

} // namespace
} // namespace dravik
