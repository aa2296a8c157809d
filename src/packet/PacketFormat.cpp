/*
 * Derives value sizes from packet type words and decides which type words a column or a parameter
 * may carry; PacketReader relies on these checks to reject unknown types.
 */
#include "packet/PacketFormat.h"

#include <array>
#include <utility>

namespace dravik {
namespace {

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
    // Example: precision 5 gives 2 + 6 / 2 = 5 bytes, and precision 4 gives 2 + 5 / 2 = 4.
    return precision == 0 ? 34 : 2 + unsigned(precision + 1) / 2;
}

std::size_t fixedValueSize(std::uint32_t typeWord, bool inRow)
{
    using namespace typeword;
    if (!inRow)
        return widthOf(typeWord);
    if (isDecimal(typeWord))
        return 18;
    const unsigned base = baseOf(typeWord);
    // In a row, base 14 takes 4 bytes, and bases 12, 13 and 15 take none.
    if (base == unsigned(PacketBase::Nested))
        return 4;
    return isNestedBase(base) ? 0 : widthOf(typeWord);
}

bool isColumnTypeWord(std::uint32_t w)
{
    using namespace typeword;
    const unsigned base = baseOf(w);
    const unsigned width = widthOf(w);
    // Rejected: the unused bases 0, 16 and those above 18, the array flag, and any bit from 27 up.
    if (base == 0 || base == 16 || base > 18 || isArray(w) || (w >> 27) != 0)
        return false;
    // The only varying columns are strings, wide strings and binaries with a 1-, 2- or 4-byte
    // length prefix.
    if (isVarying(w))
        return (base >= 9 && base <= 11) && (width == 1 || width == 2 || width == 4) && !(w & kSubColumns);
    // Structure, array, nested and reference columns need the sub-columns bit, plus the array or
    // nested bit that belongs to their base; every other column must have none of the three bits.
    std::uint32_t nestedBits = 0;
    if (isNestedBase(base))
        nestedBits = kSubColumns | (base == 13 ? kArrayColumn : 0) | (base == 14 ? kNestedColumn : 0);
    return (w & (kSubColumns | kArrayColumn | kNestedColumn)) == nestedBits;
}

bool isParameterTypeWord(std::uint32_t w)
{
    using namespace typeword;
    const unsigned base = baseOf(w);
    if (base == 0 || base == 16 || base > 18 || isNestedBase(base) || (w >> 24) != 0)
        return false;
    if (isVarying(w))
        return !isArray(w) && (widthOf(w) == 1 || widthOf(w) == 2 || widthOf(w) == 4);
    // A fixed-size array needs a nonzero element width, since its byte size is the element count
    // times that width.
    return !isArray(w) || widthOf(w) > 0;
}

std::optional<std::string_view> subtypeName(int number)
{
    for (const auto& [n, name] : subtypeNames)
        if (n == number)
            return name;
    return std::nullopt;
}

} // namespace dravik
