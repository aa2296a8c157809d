/*
 * Converts the packet encodings of decimals, dates and SQL timestamps. A decimal is a precision
 * byte, a scale-and-sign byte, then packed digits two to a byte; encodeDecimal and decimalText are
 * the two directions of that layout. Dates are day numbers with 1 January of year 1 as day 1,
 * computed through a proleptic Gregorian count that starts each year on 1 March so that leap days
 * fall at its end. Timestamps are 16 little-endian bytes.
 */
#include "PacketValues.h"

#include "EDBClient.h"

#include <algorithm>

namespace dravik {
namespace {

constexpr int maxDigits = 32;

// Days since 1 March of year 0, the usual trick that puts the leap day last.
std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d)
{
    // January and February count as months of the previous year, so each 400-year era of 146097
    // days ends with its leap day; the era division rounds negative years down.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = unsigned(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + std::int64_t(doe);
}

// Subtracting this makes dayNumber(1, 1, 1) equal 1.
const std::int64_t dayOneOffset = daysFromCivil(1, 1, 1) - 1;

unsigned digitAt(std::span<const std::uint8_t> bytes, int i)
{
    // Digit i sits in byte 2 + i/2, in the high nibble for even i: digit 3 is the low nibble of
    // byte 3.
    const std::uint8_t b = bytes[2 + i / 2];
    return i % 2 == 0 ? b >> 4 : b & 0x0F;
}

} // namespace

DecimalBytes encodeDecimal(std::int64_t scaled, int precision, int scale)
{
    // Up to 32 digits fit the 16 digit bytes after the two leading bytes.
    if (precision < 1 || precision > maxDigits || scale < 0 || scale > precision)
        throw EDBClient(EDBClient::OperationNotApplicable);
    DecimalBytes bytes {};
    bytes[0] = std::uint8_t(precision);
    bytes[1] = std::uint8_t(scale | (scaled < 0 ? 0x80 : 0));
    // Negated in unsigned arithmetic so that the most negative int64 also gets its magnitude.
    std::uint64_t magnitude = scaled < 0 ? 0 - std::uint64_t(scaled) : std::uint64_t(scaled);
    // Digits fill from the last position backwards: -1234 at precision 5, scale 2 gives bytes 5,
    // 0x82, 0x01, 0x23, 0x40. Any magnitude left afterwards needs more digits than the precision
    // allows.
    for (int i = precision - 1; i >= 0; --i) {
        const auto digit = std::uint8_t(magnitude % 10);
        magnitude /= 10;
        bytes[2 + i / 2] |= i % 2 == 0 ? std::uint8_t(digit << 4) : digit;
    }
    if (magnitude != 0)
        throw EDBClient(EDBClient::OperationNotApplicable);
    return bytes;
}

std::string decimalText(std::span<const std::uint8_t> bytes)
{
    if (bytes.size() < 18)
        throw EPacketFormat("Mismatch in datapacket: a decimal value is shorter than 18 bytes.");
    const int precision = bytes[0];
    // Bit 7 is the sign; only the low six bits are the scale.
    const int scale = bytes[1] & 0x3F;
    if (precision < 1 || precision > maxDigits || scale > precision)
        throw EPacketFormat("Mismatch in datapacket: a decimal value has precision "
            + std::to_string(precision) + " and scale " + std::to_string(scale) + ".");
    std::string digits;
    for (int i = 0; i < precision; ++i) {
        const unsigned digit = digitAt(bytes, i);
        if (digit > 9)
            throw EPacketFormat("Mismatch in datapacket: a decimal value holds a digit above 9.");
        digits += char('0' + digit);
    }
    const std::size_t wholeDigits = std::size_t(precision - scale);
    std::string whole = digits.substr(0, wholeDigits);
    // Leading zeros of the whole part are dropped: the bytes above give digits 01234, whole part
    // 012, then 12, and the text -12.34.
    whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size()));
    // A sign on an all-zero value is dropped, so a negative zero prints as 0 or 0.00.
    const bool negative = (bytes[1] & 0x80) && digits.find_first_not_of('0') != std::string::npos;
    std::string text = negative ? "-" : "";
    text += whole.empty() ? "0" : whole;
    if (scale > 0)
        text += "." + digits.substr(wholeDigits);
    return text;
}

std::int32_t dayNumber(int year, int month, int day)
{
    return std::int32_t(daysFromCivil(year, unsigned(month), unsigned(day)) - dayOneOffset);
}

CivilDate civilDate(std::int32_t number)
{
    const std::int64_t z = std::int64_t(number) + dayOneOffset;
    // The inverse of daysFromCivil: era, year of era and March-based day of year, then month and
    // day; the last two March-based months become January and February of the next year.
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = unsigned(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    const std::int64_t y = std::int64_t(yoe) + era * 400 + (m <= 2);
    return { int(y), int(m), int(d) };
}

std::array<std::uint8_t, 16> encodeSqlTimeStamp(const SqlTimeStamp& stamp)
{
    std::array<std::uint8_t, 16> bytes {};
    auto put = [&bytes](std::size_t at, auto value) {
        const auto le = littleEndian(value);
        std::copy(le.begin(), le.end(), bytes.begin() + std::ptrdiff_t(at));
    };
    put(0, stamp.year);
    put(2, stamp.month);
    put(4, stamp.day);
    put(6, stamp.hour);
    put(8, stamp.minute);
    put(10, stamp.second);
    put(12, stamp.fraction);
    return bytes;
}

SqlTimeStamp decodeSqlTimeStamp(std::span<const std::uint8_t, 16> bytes)
{
    auto u16 = [&bytes](std::size_t at) { return fromLittleEndian<std::uint16_t>(bytes.subspan(at)); };
    // The year is read as signed 16 bits, month through second as unsigned 16 bits at offsets 2 to
    // 10, and the fraction as 32 bits at offset 12.
    return { fromLittleEndian<std::int16_t>(bytes), u16(2), u16(4), u16(6), u16(8), u16(10),
        fromLittleEndian<std::uint32_t>(bytes.subspan(12)) };
}

} // namespace dravik
