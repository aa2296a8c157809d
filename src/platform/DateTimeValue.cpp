/*
 * Converts between calendar dates and day numbers counted from 1 January of year 1, using 400-year
 * eras of 146097 days whose years begin in March. dayNumber and civilDate are exact inverses of
 * each other. validCivilDate checks a month and day against the month lengths, including leap
 * years.
 */
#include "platform/DateTimeValue.h"

namespace dravik {

namespace {

// Day number of 1970-01-01, the epoch of the era arithmetic below.
constexpr std::int64_t kUnixEpochDay = 719163;

bool leapYear(int year)
{
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

} // namespace

// Era arithmetic on 400-year cycles, counting years from March so that the
// leap day ends the year.
std::int32_t dayNumber(int year, int month, int day)
{
    // January and February count as months 10 and 11 of the year before, so the leap day falls at
    // the end of a year.
    const std::int64_t y = static_cast<std::int64_t>(year) - (month <= 2 ? 1 : 0);
    // Rounds toward minus infinity so that negative years land in the right era.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yearOfEra = y - era * 400;
    const std::int64_t monthFromMarch = month > 2 ? month - 3 : month + 9;
    // Day of the year counted from 1 March. Example: January gives monthFromMarch 10, so (1530 +
    // 2) / 5 = 306.
    const std::int64_t dayOfYear = (153 * monthFromMarch + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // Example: 1970-01-01 gives era 4, dayOfEra 135080 and then 719163, which is kUnixEpochDay.
    return static_cast<std::int32_t>(era * 146097 + dayOfEra - 719468 + kUnixEpochDay);
}

CivilDate civilDate(std::int32_t dayNumber)
{
    const std::int64_t z = static_cast<std::int64_t>(dayNumber) - kUnixEpochDay + 719468;
    // Floor division, so that days before the base of the first era land in a negative era.
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t dayOfEra = z - era * 146097;
    // Removes the leap days within the era before dividing by 365, so the last day of a leap year
    // still maps to that year.
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t monthFromMarch = (5 * dayOfYear + 2) / 153;
    const auto day = static_cast<int>(dayOfYear - (153 * monthFromMarch + 2) / 5 + 1);
    const auto month = static_cast<int>(monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9);
    // January and February belong to the calendar year after their March-based year.
    const auto year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
    return { year, month, day };
}

bool validCivilDate(const CivilDate& date)
{
    static constexpr int kDays[] = { 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };
    if (date.month < 1 || date.month > 12 || date.day < 1)
        return false;
    // The year itself is not range-checked; only the month and day are.
    const int last = kDays[date.month - 1] + (date.month == 2 && leapYear(date.year) ? 1 : 0);
    return date.day <= last;
}

} // namespace dravik
