/*
 * Packs field kinds into packet type words and checks words read from packets. A word holds flags
 * in its high bits, the base at bit 16 and the width in the low 16 bits. decimalWidth and
 * subtypeNumberOf feed typeWordOf and column subtypes. fixedValueSize tells how many bytes a value
 * of a word takes, in a row or as a parameter. isColumnTypeWord and isParameterTypeWord accept
 * only the combinations of base, width and flags each place allows.
 */
#include "report/PacketFormat.h"

#include <array>
#include <utility>

namespace dravik {
namespace {

constexpr std::uint32_t word(PacketBase base, unsigned width, std::uint32_t flags = 0)
{
    // The width is masked to 16 bits so that it cannot spill into the base. For example,
    // word(base, 4) gives (base << 16) | 4.
    return flags | (std::uint32_t(base) << 16) | (width & 0xFFFF);
}

constexpr std::uint32_t prefixed(PacketBase base, unsigned width)
{
    return word(base, width, typeword::Varying);
}

// A linear table of 18 entries. Numbers not in it, 0 among them, have no name.
constexpr std::array<std::pair<int, std::string_view>, 18> subtypeNames { {
    { 21, "Money" },
    { 22, "Text" },
    { 23, "Binary" },
    { 24, "Formatted" },
    { 25, "Ole" },
    { 26, "Graphics" },
    { 27, "dBASEOle" },
    { 28, "TypedBinary" },
    { 29, "Autoinc" },
    { 30, "AccessOle" },
    { 31, "FixedChar" },
    { 33, "HMemo" },
    { 34, "HBinary" },
    { 35, "ADTNestedTable" },
    { 36, "BFile" },
    { 37, "ADTDate" },
    { 38, "Guid" },
    { 70, "Reference" },
} };

} // namespace

unsigned decimalWidth(int precision)
{
    // Precision 0 gives 34. Otherwise it is 2 plus the precision halved and rounded up; for
    // example, precision 18 gives 11 and precision 5 gives 5.
    return precision == 0 ? 34 : 2 + unsigned(precision + 1) / 2;
}

std::optional<std::uint32_t> typeWordOf(FieldType kind, int units)
{
    using enum FieldType;
    const unsigned n = units < 0 ? 0 : unsigned(units);
    if (isBlobType(kind))
        return prefixed(PacketBase::Binary, 4);
    switch (kind) {
    case ftString:
    case ftFixedChar:
    case ftGuid:
        return prefixed(PacketBase::String, n <= 253 ? 1 : 2);
    case ftWideString:
        return prefixed(PacketBase::WideString, n <= 252 ? 1 : 2);
    case ftVarBytes:
        return prefixed(PacketBase::Binary, n <= 252 ? 1 : 2);
    case ftBytes:
        return word(PacketBase::Binary, n);
    case ftSmallint:
    case ftWord:
        return word(PacketBase::Int, 2);
    case ftInteger:
    case ftAutoInc:
        return word(PacketBase::Int, 4);
    case ftLargeint:
        return word(PacketBase::Int, 8);
    case ftBoolean:
        return word(PacketBase::Boolean, 2);
    case ftFloat:
    case ftCurrency:
        return word(PacketBase::Real, 8);
    case ftBCD:
        return word(PacketBase::Fixed, decimalWidth(units));
    case ftFMTBcd:
        return word(PacketBase::FixedFmt, decimalWidth(units));
    case ftDate:
        return word(PacketBase::Date, 4);
    case ftTime:
        return word(PacketBase::Time, 4);
    case ftDateTime:
        return word(PacketBase::DateTime, 8);
    case ftTimeStamp:
        return word(PacketBase::SqlDateTime, 16);
    case ftADT:
        return word(PacketBase::Structure, n, typeword::SubColumns);
    case ftArray:
        return word(PacketBase::ArrayOf, n, typeword::SubColumns | typeword::ArrayColumn);
    case ftDataSet:
    case ftReference:
        return word(PacketBase::Nested, n, typeword::SubColumns | typeword::NestedColumn);
    default:
        return std::nullopt;
    }
}

std::size_t fixedValueSize(std::uint32_t typeWord, bool inRow)
{
    using namespace typeword;
    // Outside a row, the width alone is the size.
    if (!inRow)
        return widthOf(typeWord);
    if (isDecimal(typeWord))
        return 18;
    const unsigned base = baseOf(typeWord);
    if (base == unsigned(PacketBase::Nested))
        return 4;
    // A Nested column takes 4 bytes in a row, and the other nested bases take none.
    return isNestedBase(base) ? 0 : widthOf(typeWord);
}

bool isColumnTypeWord(std::uint32_t w)
{
    using namespace typeword;
    const unsigned base = baseOf(w);
    const unsigned width = widthOf(w);
    // Array words and any bit from 27 up are rejected for columns.
    if (base == 0 || base == 16 || base > 18 || isArray(w) || (w >> 27) != 0)
        return false;
    if (isVarying(w))
        return (base >= 9 && base <= 11) && (width == 1 || width == 2 || width == 4) && !(w & SubColumns);
    std::uint32_t nestedBits = 0;
    if (isNestedBase(base))
        nestedBits = SubColumns | (base == 13 ? ArrayColumn : 0) | (base == 14 ? NestedColumn : 0);
    return (w & (SubColumns | ArrayColumn | NestedColumn)) == nestedBits;
}

bool isParameterTypeWord(std::uint32_t w)
{
    using namespace typeword;
    const unsigned base = baseOf(w);
    // Parameters take no nested base and no bit from 24 up.
    if (base == 0 || base == 16 || base > 18 || isNestedBase(base) || (w >> 24) != 0)
        return false;
    if (isVarying(w))
        return !isArray(w) && (widthOf(w) == 1 || widthOf(w) == 2 || widthOf(w) == 4);
    // A fixed-size array parameter needs a nonzero element width.
    return !isArray(w) || widthOf(w) > 0;
}

std::optional<std::string_view> subtypeName(int number)
{
    // The scan returns the first match, so each number needs only one entry.
    for (const auto& [n, name] : subtypeNames)
        if (n == number)
            return name;
    return std::nullopt;
}

int subtypeNumberOf(FieldType kind)
{
    using enum FieldType;
    switch (kind) {
    case ftCurrency:
        return 21;
    case ftMemo:
        return 22;
    case ftBlob:
        return 23;
    case ftFmtMemo:
        return 24;
    case ftParadoxOle:
        return 25;
    case ftGraphic:
        return 26;
    case ftDBaseOle:
        return 27;
    case ftTypedBinary:
        return 28;
    case ftAutoInc:
        return 29;
    case ftFixedChar:
        return 31;
    case ftOraClob:
        return 33;
    case ftOraBlob:
        return 34;
    case ftGuid:
        return 38;
    case ftReference:
        return 70;
    default:
        return 0;
    }
}

} // namespace dravik
