#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <type_traits>

// Conversions between plain values and the byte forms of values in a data
// packet. Everything is little-endian.
namespace dravik {

template <typename T> std::array<std::uint8_t, sizeof(T)> littleEndian(T value)
{
    static_assert(std::is_arithmetic_v<T>);
    static_assert(std::endian::native == std::endian::little, "packets are built in native order");
    std::array<std::uint8_t, sizeof(T)> bytes;
    std::memcpy(bytes.data(), &value, sizeof(T));
    return bytes;
}

// Reads a T from the first sizeof(T) bytes; the caller checks the size.
template <typename T> T fromLittleEndian(std::span<const std::uint8_t> bytes)
{
    static_assert(std::is_arithmetic_v<T>);
    T value;
    std::memcpy(&value, bytes.data(), sizeof(T));
    return value;
}

using DecimalBytes = std::array<std::uint8_t, 18>;

// The 18-byte decimal form of `scaled` / 10^scale with `precision` digits
// (1 to 32, scale 0 to precision). Raises EDBClient (operation not applicable)
// when the value has more digits than the precision allows.
DecimalBytes encodeDecimal(std::int64_t scaled, int precision, int scale);

// The decimal as text: "-12.50" for precision 4, scale 2. Raises EPacketFormat
// for bytes that are no decimal value.
std::string decimalText(std::span<const std::uint8_t> bytes);

// Dates are day numbers, 1 January of year 1 being day 1.

// Milliseconds since midnight.
constexpr std::int32_t timeOfDay(int hour, int minute, int second, int millisecond = 0)
{
    return ((hour * 60 + minute) * 60 + second) * 1000 + millisecond;
}

// The "dateTime" value: day number × 86,400,000 + milliseconds since midnight.
constexpr double dateTimeValue(std::int32_t day, std::int32_t millisecondOfDay)
{
    return double(day) * 86400000.0 + double(millisecondOfDay);
}

struct SqlTimeStamp {
    std::int16_t year = 0;
    std::uint16_t month = 0;
    std::uint16_t day = 0;
    std::uint16_t hour = 0;
    std::uint16_t minute = 0;
    std::uint16_t second = 0;
    std::uint32_t fraction = 0;
    bool operator==(const SqlTimeStamp&) const = default;
};

std::array<std::uint8_t, 16> encodeSqlTimeStamp(const SqlTimeStamp& stamp);
SqlTimeStamp decodeSqlTimeStamp(std::span<const std::uint8_t, 16> bytes);

} // namespace dravik
