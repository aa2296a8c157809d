/*
 * Checks the calendar behind packet dates: dayNumber counts days with 1 January of year 1 as day
 * 1, civilDate inverts it, and validCivilDate rejects impossible dates. Round trips are checked
 * over wide ranges of days.
 */
#include "platform/DateTimeValue.h"

#include <gtest/gtest.h>

namespace dravik {
namespace {

// Packet dates are these day numbers.
TEST(Dates, DayNumbers)
{
    EXPECT_EQ(dayNumber(1, 1, 1), 1);
    // Day 693594 is the same number the packet tests pass to dateTimeValue.
    EXPECT_EQ(dayNumber(1899, 12, 30), 693594);
    EXPECT_EQ(dayNumber(2000, 1, 1), 730120);
    EXPECT_EQ(dayNumber(2024, 2, 29), 738945);
    EXPECT_EQ(dayNumber(9999, 12, 31), 3652059);
    EXPECT_EQ(civilDate(738945), (CivilDate { 2024, 2, 29 }));
    // Every 997th day below 800000 must survive civilDate followed by dayNumber.
    for (std::int32_t day = 1; day < 800000; day += 997) {
        const CivilDate date = civilDate(day);
        EXPECT_EQ(dayNumber(date.year, date.month, date.day), day);
    }
}

TEST(DayNumber, CountsFromTheFirstOfJanuaryOfYearOne)
{
    EXPECT_EQ(dayNumber(1, 1, 1), 1);
    EXPECT_EQ(dayNumber(1899, 12, 30), 693594);
    // 2000 is a leap year, so 28 February to 1 March spans two days; 1900 is not, so it spans one.
    EXPECT_EQ(dayNumber(2000, 3, 1) - dayNumber(2000, 2, 28), 2);
    EXPECT_EQ(dayNumber(1900, 3, 1) - dayNumber(1900, 2, 28), 1);
    // Walks every 17th day up to 3652059, which is 9999-12-31, and requires each date to be valid
    // and to map back to its day.
    for (std::int32_t day = 1; day < 3652060; day += 17) {
        const CivilDate date = civilDate(day);
        ASSERT_TRUE(validCivilDate(date));
        ASSERT_EQ(dayNumber(date.year, date.month, date.day), day);
    }
    EXPECT_EQ(civilDate(dayNumber(9999, 12, 31)), (CivilDate { 9999, 12, 31 }));
    EXPECT_FALSE(validCivilDate({ 1900, 2, 29 }));
    EXPECT_TRUE(validCivilDate({ 2000, 2, 29 }));
}

} // namespace
} // namespace dravik
