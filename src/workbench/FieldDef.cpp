/*
 * Two tables keyed on the field type: dataSize gives the bytes of one record-buffer value, and
 * displayWidth gives the characters of the grid column. Both read size or precision from the
 * definition only for the kinds whose width depends on them.
 */
#include "workbench/FieldDef.h"

namespace dravik {

int dataSize(const FieldDef& field)
{
    switch (field.type) {
    case FieldType::ftString:
    case FieldType::ftFixedChar:
    case FieldType::ftGuid:
        return field.size + 1;
    case FieldType::ftWideString:
        // Two bytes per character, terminator included: a size of 10 gives 22.
        return (field.size + 1) * 2;
    case FieldType::ftSmallint:
    case FieldType::ftWord:
    case FieldType::ftBoolean:
        return 2;
    case FieldType::ftInteger:
    case FieldType::ftAutoInc:
    case FieldType::ftDate:
    case FieldType::ftTime:
        return 4;
    case FieldType::ftLargeint:
    case FieldType::ftFloat:
    case FieldType::ftCurrency:
    case FieldType::ftDateTime:
        return 8;
    case FieldType::ftBCD:
    case FieldType::ftFMTBcd:
        return 18;
    case FieldType::ftTimeStamp:
        return 16;
    // ftBytes takes exactly its byte count, and ftVarBytes takes two bytes more.
    case FieldType::ftBytes:
        return field.size;
    case FieldType::ftVarBytes:
        return field.size + 2;
    default:
        // Kinds not listed, the BLOB kinds among them, report 0 bytes.
        return 0;
    }
}

int displayWidth(const FieldDef& field)
{
    switch (field.type) {
    case FieldType::ftString:
    case FieldType::ftFixedChar:
    case FieldType::ftWideString:
    case FieldType::ftGuid:
        return field.size;
    case FieldType::ftSmallint:
        return 6;
    case FieldType::ftWord:
        return 5;
    case FieldType::ftInteger:
    case FieldType::ftAutoInc:
        return 11;
    case FieldType::ftLargeint:
        return 20;
    case FieldType::ftFloat:
    case FieldType::ftCurrency:
        return 22;
    case FieldType::ftBCD:
    case FieldType::ftFMTBcd:
        // Precision plus 2: a decimal of 10 digits gets 12 characters.
        return field.precision + 2;
    case FieldType::ftBoolean:
        return 5;
    case FieldType::ftDate:
        return 10;
    case FieldType::ftTime:
        return 13;
    case FieldType::ftDateTime:
    case FieldType::ftTimeStamp:
        return 24;
    case FieldType::ftBytes:
    case FieldType::ftVarBytes:
        // Two hex digits per byte, as the grid shows byte strings, so 8 bytes take 16 characters.
        return field.size * 2;
    default:
        return 10;
    }
}

} // namespace dravik
