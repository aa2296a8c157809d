/*
 * Turns typed text into a stored field value: storeText picks a parser by the field's storage
 * kind, and each parser returns nothing on malformed or out-of-range input, which is turned into
 * an EDataSetError naming the text and the expected kind. The record is written only after a parse
 * succeeds, so a failure leaves it as it was. Dates become day numbers through validCivilDate and
 * dayNumber, times become ticks since midnight, and decimals become integers scaled by 10^scale.
 */
#include "workbench/TextInput.h"

#include "workbench/DataSetError.h"
#include "workbench/DecimalScale.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

namespace dravik {

namespace {

[[noreturn]] void invalid(std::string_view text, const char* what)
{
    throw EDataSetError("'" + std::string(text) + "' is not a valid " + what);
}

std::optional<std::int64_t> parseInteger(std::string_view text)
{
    // The "+" is removed by hand because from_chars accepts only "-" as a sign; a "+" alone then
    // leaves empty text, which fails.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be consumed, so "12x" is rejected rather than read as 12; a value
    // outside the 64-bit range fails with an error code.
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

std::optional<double> parseFloat(std::string_view text)
{
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars also reads exponents and the words for infinity and NaN; the isfinite check
    // rejects the latter.
    if (error != std::errc() || end != text.data() + text.size() || text.empty() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

bool allDigits(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Digits with an optional sign and decimal point, as value x 10^scale; further
// fraction digits round half away from zero.
std::optional<std::int64_t> parseScaled(std::string_view text, int scale)
{
    const bool negative = !text.empty() && text.front() == '-';
    if (!text.empty() && (text.front() == '-' || text.front() == '+'))
        text.remove_prefix(1);
    const std::size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction
        = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    // At least one digit on either side of the point is needed: "5." and ".5" pass, "." and "-"
    // fail, and a second point or an inner sign fails the digit check.
    if ((whole.empty() && fraction.empty()) || !allDigits(whole) || !allDigits(fraction))
        return std::nullopt;
    const std::size_t wanted = static_cast<std::size_t>(std::max(scale, 0));
    const std::size_t kept = std::min(fraction.size(), wanted);
    // Example at scale 2: "-3.146" gives whole "3" and kept fraction "14", so digits is "314"; the
    // first dropped digit, 6, rounds the magnitude up to 315 and the result is -315. "7" is padded
    // to "700".
    const std::string digits
        = std::string(whole) + std::string(fraction.substr(0, kept)) + std::string(wanted - kept, '0');
    // The magnitude unsigned: the smallest value has no positive counterpart.
    std::uint64_t magnitude = 0;
    // digits is empty only when whole is empty and the scale is 0 or less, as with ".7" at scale
    // 0; the magnitude then stays 0 before rounding, which makes it 1.
    if (!digits.empty()
        && std::from_chars(digits.data(), digits.data() + digits.size(), magnitude).ec != std::errc())
        return std::nullopt;
    // Only the first dropped digit decides, and rounding acts on the magnitude, so 0.125 and
    // -0.125 at scale 2 give 13 and -13.
    if (fraction.size() > kept && fraction[kept] >= '5') {
        if (magnitude == std::numeric_limits<std::uint64_t>::max())
            return std::nullopt;
        ++magnitude;
    }
    constexpr std::uint64_t kLargest = std::numeric_limits<std::int64_t>::max();
    // The negative range reaches one further: a magnitude of 2^63 is accepted only with a minus
    // sign.
    if (magnitude > kLargest + (negative ? 1 : 0))
        return std::nullopt;
    // 0 - magnitude wraps in unsigned arithmetic, so the most negative value is produced without a
    // signed overflow.
    return negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude);
}

std::optional<unsigned> number(std::string_view text)
{
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

std::optional<std::int32_t> parseDate(std::string_view text)
{
    // The search for the first "-" starts at index 1 so that a leading minus sign on the year is
    // not taken for a separator; such a year is then rejected as below 1.
    const std::size_t first = text.find('-', 1);
    const std::size_t second = first == std::string_view::npos ? first : text.find('-', first + 1);
    if (second == std::string_view::npos)
        return std::nullopt;
    const auto year = parseInteger(text.substr(0, first));
    // number reads unsigned values, so any sign in the month or the day fails.
    const auto month = number(text.substr(first + 1, second - first - 1));
    const auto day = number(text.substr(second + 1));
    if (!year || !month || !day || *year < 1 || *year > 9999)
        return std::nullopt;
    const CivilDate date { static_cast<int>(*year), static_cast<int>(*month), static_cast<int>(*day) };
    if (!validCivilDate(date))
        return std::nullopt;
    return dayNumber(date.year, date.month, date.day);
}

// HH:MM[:SS[.ffff]]
std::optional<std::uint32_t> parseTime(std::string_view text)
{
    std::uint32_t fraction = 0;
    const std::size_t point = text.find('.');
    if (point != std::string_view::npos) {
        const std::string_view digits = text.substr(point + 1);
        // At most four fraction digits are taken and padded to four places, so ".5" counts as 5000
        // and ".0123" as 123.
        const auto value = digits.size() <= 4 ? number(digits) : std::nullopt;
        if (!value)
            return std::nullopt;
        fraction = *value * static_cast<std::uint32_t>(powerOfTen(static_cast<int>(4 - digits.size())));
        text = text.substr(0, point);
    }
    unsigned parts[3] = { 0, 0, 0 };
    std::size_t count = 0;
    for (;;) {
        const std::size_t colon = text.find(':');
        // A fourth colon-separated part fails, as does an empty part such as the one in "12::30".
        const auto part = count < 3 ? number(text.substr(0, colon)) : std::nullopt;
        if (!part)
            return std::nullopt;
        parts[count++] = *part;
        if (colon == std::string_view::npos)
            break;
        text.remove_prefix(colon + 1);
    }
    // Hours and minutes are required, and a fraction needs seconds, so "12:30.5" fails.
    if (count < 2 || (point != std::string_view::npos && count < 3) || parts[0] > 23 || parts[1] > 59
        || parts[2] > 59)
        return std::nullopt;
    // Example: "01:02:03.5" gives ((1*60+2)*60+3) seconds in ticks, plus 5000.
    return ((parts[0] * 60 + parts[1]) * 60 + parts[2]) * kTicksPerSecond + fraction;
}

std::optional<DayTicks> parseTimeStamp(std::string_view text)
{
    // Only the first blank splits the text; without one the value is the date at time 0.
    const std::size_t blank = text.find(' ');
    const auto date = parseDate(text.substr(0, blank));
    if (!date)
        return std::nullopt;
    if (blank == std::string_view::npos)
        return DayTicks { *date, 0 };
    const auto time = parseTime(text.substr(blank + 1));
    if (!time)
        return std::nullopt;
    return DayTicks { *date, *time };
}

void storeNumber(RecordWriter& record, const FieldDef& field, std::size_t index, std::string_view text)
{
    switch (storageKindOf(field.type)) {
    case StorageKind::float64:
        if (const auto value = parseFloat(text))
            return record.setDouble(index, *value);
        // invalid never returns, so no case falls through into the next one.
        invalid(text, "floating point value");
    case StorageKind::scaled64:
        if (const auto value = parseScaled(text, field.scale))
            return record.setInt64(index, *value);
        invalid(text, "BCD value");
    default:
        if (const auto value = parseInteger(text))
            return record.setInt64(index, *value);
        invalid(text, "integer value");
    }
}

bool hasDeclaredSize(FieldType type)
{
    using enum FieldType;
    // Only these byte-stored types are checked against a declared length.
    return type == ftString || type == ftFixedChar || type == ftGuid || type == ftBytes || type == ftVarBytes;
}

void storeBoolean(RecordWriter& record, std::size_t index, std::string_view text)
{
    // Only these three spellings of each word are accepted, stored as 1 and 0.
    if (text == "True" || text == "TRUE" || text == "true")
        return record.setInt64(index, 1);
    if (text == "False" || text == "FALSE" || text == "false")
        return record.setInt64(index, 0);
    invalid(text, "boolean value");
}

} // namespace

void storeText(RecordWriter& record, const FieldDef& field, std::size_t index, std::string_view text)
{
    const StorageKind kind = storageKindOf(field.type);
    // Byte-stored fields take the text as it is, which is why empty text stores an empty value
    // there and not null.
    if (kind == StorageKind::bytes) {
        // A text longer than the column is declared could be neither written
        // back nor saved to a data packet.
        if (hasDeclaredSize(field.type) && field.size > 0 && text.size() > std::size_t(field.size))
            throw EDataSetError("Text is too long for field '" + field.name + "'");
        return record.setBytes(index, text);
    }
    if (text.empty())
        return record.setNull(index);
    // Booleans are chosen by field type before the switch on storage kind, because they take words
    // rather than digits.
    if (field.type == FieldType::ftBoolean)
        return storeBoolean(record, index, text);
    switch (kind) {
    case StorageKind::date:
        if (const auto value = parseDate(text))
            return record.setDate(index, *value);
        invalid(text, "date");
    case StorageKind::time:
        if (const auto value = parseTime(text))
            return record.setTime(index, *value);
        invalid(text, "time");
    case StorageKind::timeStamp:
        if (const auto value = parseTimeStamp(text))
            return record.setTimeStamp(index, *value);
        invalid(text, "date and time");
    case StorageKind::none:
        throw EDataSetError("Invalid type conversion");
    default:
        return storeNumber(record, field, index, text);
    }
}

} // namespace dravik
