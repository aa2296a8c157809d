/*
 * Converts decimals and SQL timestamps between plain values and their packet byte forms. A decimal
 * is 18 bytes: the precision, then the scale with the sign in bit 0x80, then up to 32 digits
 * packed two to a byte with the high nibble first. encodeDecimal and decimalText read and write
 * the same layout. encodeSqlTimeStamp and decodeSqlTimeStamp lay the seven fields out
 * little-endian at fixed offsets.
 */
#include "packet/PacketValues.h"

#include "packet/EDBClient.h"

#include <algorithm>

namespace dravik {
namespace {

constexpr int kMaxDigits = 32;

// Digit i of the packed digits: even i is the high nibble and odd i the low one, counted from byte
// 2. The caller keeps i below 32, so the byte read is at most index 17.
unsigned digitAt(std::span<const std::uint8_t> bytes, int i)
{
    const std::uint8_t b = bytes[2 + i / 2];
    return i % 2 == 0 ? b >> 4 : b & 0x0F;
}

} // namespace

DecimalBytes encodeDecimal(std::int64_t scaled, int precision, int scale)
{
    if (precision < 1 || precision > kMaxDigits || scale < 0 || scale > precision)
        throw EDBClient(EDBClient::kOperationNotApplicable);
    DecimalBytes bytes {};
    bytes[0] = std::uint8_t(precision);
    // Example: -1250 with precision 4 and scale 2 gives 0x82 here, then 0x12 and 0x50 as the digit
    // bytes.
    bytes[1] = std::uint8_t(scale | (scaled < 0 ? 0x80 : 0));
    // Subtracting in unsigned arithmetic also gives the magnitude of the smallest int64 without
    // signed overflow.
    std::uint64_t magnitude = scaled < 0 ? 0 - std::uint64_t(scaled) : std::uint64_t(scaled);
    // Digits are written from the last position back, so any unused leading positions stay zero.
    for (int i = precision - 1; i >= 0; --i) {
        const auto digit = std::uint8_t(magnitude % 10);
        magnitude /= 10;
        bytes[2 + i / 2] |= i % 2 == 0 ? std::uint8_t(digit << 4) : digit;
    }
    // Anything left over means the value has more digits than the precision allows.
    if (magnitude != 0)
        throw EDBClient(EDBClient::kOperationNotApplicable);
    return bytes;
}

std::string decimalText(std::span<const std::uint8_t> bytes)
{
    // Two header bytes plus 16 bytes for 32 digits.
    if (bytes.size() < 18)
        throw EPacketFormat("Mismatch in datapacket: a decimal value is shorter than 18 bytes.");
    const int precision = bytes[0];
    // Only the low six bits are the scale; bit 0x80 is the sign, read below.
    const int scale = bytes[1] & 0x3F;
    if (precision < 1 || precision > kMaxDigits || scale > precision)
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
    // An all-zero whole part becomes empty because find_first_not_of gives npos, which the min
    // clamps to the size, and it is then printed as "0".
    whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size()));
    // A negative zero prints without a sign.
    const bool negative = (bytes[1] & 0x80) && digits.find_first_not_of('0') != std::string::npos;
    std::string text = negative ? "-" : "";
    text += whole.empty() ? "0" : whole;
    if (scale > 0)
        text += "." + digits.substr(wholeDigits);
    return text;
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
    return { fromLittleEndian<std::int16_t>(bytes), u16(2), u16(4), u16(6), u16(8), u16(10),
        fromLittleEndian<std::uint32_t>(bytes.subspan(12)) };
}

} // namespace dravik
