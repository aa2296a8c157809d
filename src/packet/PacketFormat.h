#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace dravik {

namespace packetlayout {
inline constexpr std::uint32_t Magic = 0xBDE01996;
inline constexpr std::size_t HeaderSize = 24;
inline constexpr std::size_t VersionAt = 4;
inline constexpr std::size_t RowCountAt = 14;
inline constexpr std::size_t FlagsAt = 18;
inline constexpr std::size_t FirstRowAt = 22;
// Flag bit 0 is always set; bit 1 says the first-row offset is there.
inline constexpr std::uint32_t FlagAlways = 1;
inline constexpr std::uint32_t FlagFirstRow = 2;
inline constexpr std::size_t MaxColumnName = 31;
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
inline constexpr std::uint32_t Varying = 0x00400000;
inline constexpr std::uint32_t Array = 0x00800000;
inline constexpr std::uint32_t SubColumns = 0x01000000;
inline constexpr std::uint32_t ArrayColumn = 0x02000000;
inline constexpr std::uint32_t NestedColumn = 0x04000000;

inline constexpr std::uint32_t Ui2 = 0x00020002;
inline constexpr std::uint32_t Ui2Array = Array | Ui2;
inline constexpr std::uint32_t Ui4Array = Array | 0x00020004;
inline constexpr std::uint32_t String2 = Varying | 0x00090002;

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
    return (word & Varying) != 0;
}
constexpr bool isArray(std::uint32_t word)
{
    return (word & Array) != 0;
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
inline constexpr std::uint16_t Hidden = 1;
inline constexpr std::uint16_t ReadOnly = 2;
inline constexpr std::uint16_t Required = 4;
inline constexpr std::uint16_t LinkField = 8;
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
