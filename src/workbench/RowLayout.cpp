#include "workbench/RowLayout.h"

namespace dravik {

// Maps each field type to the way its value sits in a record, and storageWidth gives that kind's
// slot width.
StorageKind storageKindOf(FieldType type)
{
    using enum FieldType;
    switch (type) {
    case ftSmallint:
    case ftBoolean:
        return StorageKind::int16;
    case ftInteger:
    case ftAutoInc:
    case ftWord: // unsigned 16 bits do not fit int16
        return StorageKind::int32;
    case ftLargeint:
        return StorageKind::int64;
    case ftFloat:
    case ftCurrency:
        return StorageKind::float64;
    case ftBCD:
    case ftFMTBcd:
        return StorageKind::scaled64;
    case ftDate:
        return StorageKind::date;
    case ftTime:
        return StorageKind::time;
    case ftDateTime:
    case ftTimeStamp:
        return StorageKind::timeStamp;
    case ftString:
    case ftFixedChar:
    case ftWideString:
    case ftGuid:
    case ftBytes:
    case ftVarBytes:
        return StorageKind::bytes;
    default:
        // Blob types are stored as arena bytes. Any other unlisted type gets none and has no slot
        // bytes.
        return isBlobType(type) ? StorageKind::bytes : StorageKind::none;
    }
}

std::size_t storageWidth(StorageKind kind)
{
    switch (kind) {
    case StorageKind::none:
        return 0;
    case StorageKind::int16:
        return 2;
    case StorageKind::int32:
    case StorageKind::date:
    case StorageKind::time:
        return 4;
    case StorageKind::int64:
    case StorageKind::float64:
    case StorageKind::scaled64:
    case StorageKind::timeStamp:
    case StorageKind::bytes:
        return 8;
    }
    return 0;
}

RowLayout::RowLayout(const std::vector<FieldDef>& fields)
{
    // Slots begin after the status byte and the null bits: 10 fields put the first slot at 1 + 2 =
    // 3.
    std::size_t offset = kNullBitsOffset + (fields.size() + 7) / 8;
    slots_.reserve(fields.size());
    for (const FieldDef& field : fields) {
        const StorageKind kind = storageKindOf(field.type);
        // Only fixed-length text with a positive declared size up to kLongestInlineText bytes is
        // kept in its slot.
        const bool inlineText = kind == StorageKind::bytes && field.fixedLength && field.size > 0
            && static_cast<std::size_t>(field.size) <= kLongestInlineText;
        const auto inlineBytes = inlineText ? static_cast<std::uint32_t>(field.size) : 0u;
        slots_.push_back({ kind, static_cast<std::uint32_t>(offset), field.scale, inlineBytes });
        // An inline CHAR(10) takes 11 bytes, one for the length and ten for the text. Every other
        // slot takes its kind's width.
        offset += inlineText ? 1 + inlineBytes : storageWidth(kind);
    }
    width_ = offset;
}

} // namespace dravik
