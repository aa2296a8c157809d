#pragma once

#include <cstdint>

namespace dravik {

// Kinds of the result set's fields. The provider maps the driver's column
// types onto them; the data packet gives each its type word.
enum class FieldType : std::uint8_t {
    ftUnknown,
    ftString,
    ftSmallint,
    ftInteger,
    ftWord,
    ftBoolean,
    ftFloat,
    ftCurrency,
    ftBCD,
    ftDate,
    ftTime,
    ftDateTime,
    ftBytes,
    ftVarBytes,
    ftAutoInc,
    ftBlob,
    ftMemo,
    ftGraphic,
    ftFmtMemo,
    ftParadoxOle,
    ftDBaseOle,
    ftTypedBinary,
    ftCursor,
    ftFixedChar,
    ftWideString,
    ftLargeint,
    ftADT,
    ftArray,
    ftReference,
    ftDataSet,
    ftOraBlob,
    ftOraClob,
    ftVariant,
    ftInterface,
    ftIDispatch,
    ftGuid,
    ftTimeStamp,
    ftFMTBcd,
};

// The kinds whose values are large objects: the grid shows their kind name
// instead of the content, and the write-back never locates a row by them.
constexpr bool isBlobType(FieldType type)
{
    switch (type) {
    case FieldType::ftBlob:
    case FieldType::ftMemo:
    case FieldType::ftGraphic:
    case FieldType::ftFmtMemo:
    case FieldType::ftParadoxOle:
    case FieldType::ftDBaseOle:
    case FieldType::ftTypedBinary:
    case FieldType::ftOraBlob:
    case FieldType::ftOraClob:
        return true;
    default:
        return false;
    }
}

// Kinds whose bytes are characters (compared by collation when sorting).
constexpr bool isTextType(FieldType type)
{
    switch (type) {
    case FieldType::ftString:
    case FieldType::ftFixedChar:
    case FieldType::ftWideString:
    case FieldType::ftGuid:
    case FieldType::ftMemo:
    case FieldType::ftFmtMemo:
    case FieldType::ftOraClob:
        return true;
    default:
        return false;
    }
}

// Kinds shown right-aligned and typed as numbers.
constexpr bool isNumericType(FieldType type)
{
    switch (type) {
    case FieldType::ftSmallint:
    case FieldType::ftInteger:
    case FieldType::ftWord:
    case FieldType::ftFloat:
    case FieldType::ftCurrency:
    case FieldType::ftBCD:
    case FieldType::ftAutoInc:
    case FieldType::ftLargeint:
    case FieldType::ftFMTBcd:
        return true;
    default:
        return false;
    }
}

} // namespace dravik
