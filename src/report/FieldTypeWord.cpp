/*
 * Maps a field kind to the type word its packet column gets, and to the subtype number the store
 * keeps for it. A type word packs a base, a width and flags. For strings and variable bytes, the
 * width is the size of the length prefix rather than of the value.
 */
#include "report/FieldTypeWord.h"

#include "packet/PacketFormat.h"

namespace dravik {
namespace {

constexpr std::uint32_t prefixed(PacketBase base, unsigned width)
{
    return typeWordFor(base, width, typeword::kVarying);
}

} // namespace

std::optional<std::uint32_t> typeWordOf(FieldType kind, int units)
{
    using enum FieldType;
    // Negative units count as 0, so a bad size still yields a word.
    const unsigned n = units < 0 ? 0 : unsigned(units);
    // BLOB kinds are tested before the switch and always get a 4-byte length prefix, whatever
    // their units.
    if (isBlobType(kind))
        return prefixed(PacketBase::Binary, 4);
    switch (kind) {
    case ftString:
    case ftFixedChar:
    case ftGuid:
        // A size up to 253 needs a 1-byte length prefix, and anything larger needs 2. For example,
        // size 253 gives 1 and size 254 gives 2.
        return prefixed(PacketBase::String, n <= 253 ? 1 : 2);
    case ftWideString:
        return prefixed(PacketBase::WideString, n <= 252 ? 1 : 2);
    case ftVarBytes:
        return prefixed(PacketBase::Binary, n <= 252 ? 1 : 2);
    case ftBytes:
        return typeWordFor(PacketBase::Binary, n);
    case ftSmallint:
    case ftWord:
        return typeWordFor(PacketBase::Int, 2);
    case ftInteger:
    case ftAutoInc:
        return typeWordFor(PacketBase::Int, 4);
    case ftLargeint:
        return typeWordFor(PacketBase::Int, 8);
    case ftBoolean:
        return typeWordFor(PacketBase::Boolean, 2);
    case ftFloat:
    case ftCurrency:
        return typeWordFor(PacketBase::Real, 8);
    case ftBCD:
        // Decimal kinds pass units, their precision, unclamped to decimalWidth.
        return typeWordFor(PacketBase::Fixed, decimalWidth(units));
    case ftFMTBcd:
        return typeWordFor(PacketBase::FixedFmt, decimalWidth(units));
    case ftDate:
        return typeWordFor(PacketBase::Date, 4);
    case ftTime:
        return typeWordFor(PacketBase::Time, 4);
    case ftDateTime:
        return typeWordFor(PacketBase::DateTime, 8);
    case ftTimeStamp:
        return typeWordFor(PacketBase::SqlDateTime, 16);
    case ftADT:
        return typeWordFor(PacketBase::Structure, n, typeword::kSubColumns);
    case ftArray:
        return typeWordFor(PacketBase::ArrayOf, n, typeword::kSubColumns | typeword::kArrayColumn);
    case ftDataSet:
    case ftReference:
        return typeWordFor(PacketBase::Nested, n, typeword::kSubColumns | typeword::kNestedColumn);
    default:
        // The builder turns this nothing into EDBClient kOperationNotApplicable.
        return std::nullopt;
    }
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
        // 0 has no entry in subtypeName, so a column with this number gets no SUBTYPE parameter.
        return 0;
    }
}

} // namespace dravik
