#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace dravik {

namespace packetlayout {
inline constexpr std::uint32_t kMagic = 0xBDE01996;
inline constexpr std::size_t kHeaderSize = 24;
inline constexpr std::size_t kVersionAt = 4;
inline constexpr std::size_t kRowCountAt = 14;
inline constexpr std::size_t kFlagsAt = 18;
inline constexpr std::size_t kFirstRowAt = 22;
// Flag bit 0 is always set; bit 1 says the first-row offset is there.
inline constexpr std::uint32_t kFlagAlways = 1;
inline constexpr std::uint32_t kFlagFirstRow = 2;
inline constexpr std::size_t kMaxColumnName = 31;
} // namespace packetlayout

// Base types of the field type word (bits 16 to 21).
enum class PacketBase : std::uint8_t {
    Int = 1,
    UInt = 2,
    Boolean = 3,
    Real = 4,
    Fixed = 5,
    Date = 6,
    Time = 7,
    DateTime = 8,
    String = 9,
    WideString = 10,
    Binary = 11,
    Structure = 12,
    ArrayOf = 13,
    Nested = 14,
    Reference = 15,
    SqlDateTime = 17,
    FixedFmt = 18,
};

namespace typeword {
inline constexpr std::uint32_t kVarying = 0x00400000;
inline constexpr std::uint32_t kArray = 0x00800000;
inline constexpr std::uint32_t kSubColumns = 0x01000000;
inline constexpr std::uint32_t kArrayColumn = 0x02000000;
inline constexpr std::uint32_t kNestedColumn = 0x04000000;

inline constexpr std::uint32_t kUi2 = 0x00020002;
inline constexpr std::uint32_t kUi2Array = kArray | kUi2;
inline constexpr std::uint32_t kUi4Array = kArray | 0x00020004;
inline constexpr std::uint32_t kString2 = kVarying | 0x00090002;

constexpr unsigned baseOf(std::uint32_t word)
{
    return (word >> 16) & 0x3F;
}
constexpr unsigned widthOf(std::uint32_t word)
{
    return word & 0xFFFF;
}
constexpr bool isVarying(std::uint32_t word)
{
    return (word & kVarying) != 0;
}
constexpr bool isArray(std::uint32_t word)
{
    return (word & kArray) != 0;
}
constexpr bool isDecimal(std::uint32_t word)
{
    return baseOf(word) == unsigned(PacketBase::Fixed) || baseOf(word) == unsigned(PacketBase::FixedFmt);
}
constexpr bool isNestedBase(unsigned base)
{
    return base >= 12 && base <= 15;
}
} // namespace typeword

// Column attribute bits.
namespace attribute {
inline constexpr std::uint16_t kHidden = 1;
inline constexpr std::uint16_t kReadOnly = 2;
inline constexpr std::uint16_t kRequired = 4;
inline constexpr std::uint16_t kLinkField = 8;
} // namespace attribute

// Bytes a decimal value of this precision carries: 2 + (p + 1) / 2, 34 for 0.
unsigned decimalWidth(int precision);

// The type word of a base type and width, with the flag bits given.
constexpr std::uint32_t typeWordFor(PacketBase base, unsigned width, std::uint32_t flags = 0)
{
    return flags | (std::uint32_t(base) << 16) | (width & 0xFFFF);
}

// Bytes a value of a fixed-size type takes: in a row, 18 for decimals, 4 for
// the nested-rows kind and none for the other nested kinds; else its width.
std::size_t fixedValueSize(std::uint32_t typeWord, bool inRow);

// Whether a type word describes a column the packet can carry, or a parameter.
bool isColumnTypeWord(std::uint32_t word);
bool isParameterTypeWord(std::uint32_t word);

// The text of the "SUBTYPE" parameter for a subtype number the data store keeps.
std::optional<std::string_view> subtypeName(int number);

} // namespace dravik
