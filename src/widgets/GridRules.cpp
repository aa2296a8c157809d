/*
 * Holds the grid's column rules: a column's pixel width from font metrics and display width, which
 * typed characters a numeric field's cell takes, and which fields are edited in place. numberKind
 * sorts field types into integer, decimal, real or non-numeric, and fieldAcceptsCharacter checks
 * each character against that group.
 */
#include "widgets/GridRules.h"

#include <algorithm>

namespace dravik {

namespace {

constexpr int kCellMargin = 4;

enum class NumberKind { none, integer, decimal, real };

NumberKind numberKind(FieldType type)
{
    switch (type) {
    case FieldType::ftSmallint:
    case FieldType::ftInteger:
    case FieldType::ftWord:
    case FieldType::ftAutoInc:
    case FieldType::ftLargeint:
        return NumberKind::integer;
    case FieldType::ftBCD:
    case FieldType::ftFMTBcd:
        return NumberKind::decimal;
    case FieldType::ftFloat:
    case FieldType::ftCurrency:
        return NumberKind::real;
    default:
        return NumberKind::none;
    }
}

} // namespace

int gridColumnWidth(int zeroWidth, int overhang, int displayWidth, int titleWidth)
{
    // Example: zero width 7, overhang 1, display width 10 and title 50 give (7 - 1) * 10 + 1 + 4 =
    // 65, against 54 for the title, so 65.
    const int cells = (zeroWidth - overhang) * displayWidth + overhang + kCellMargin;
    return std::max(cells, titleWidth + kCellMargin);
}

bool fieldAcceptsCharacter(FieldType type, char32_t character, char32_t decimalSeparator)
{
    const NumberKind kind = numberKind(type);
    if (kind == NumberKind::none)
        return true;
    // Characters are checked one at a time, so a sign or separator is taken anywhere in the text
    // and any number of times.
    if ((character >= U'0' && character <= U'9') || character == U'+' || character == U'-')
        return true;
    // Decimal and real types take the separator the caller passes; integer types never do.
    if (kind != NumberKind::integer && character == decimalSeparator)
        return true;
    return kind == NumberKind::real && (character == U'E' || character == U'e');
}

bool gridCellEditable(const FieldDef& field)
{
    return !field.readOnly && !isBlobType(field.type) && field.type != FieldType::ftBytes
        && field.type != FieldType::ftVarBytes;
}

} // namespace dravik
