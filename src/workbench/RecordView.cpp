/*
 * Each getter checks the field's storage kind, then its null bit, then copies the value out of the
 * record at the layout's offset. A default view has no layout, so the guarded kind checks pass and
 * every field reads as null.
 */
#include "workbench/RecordView.h"

#include "workbench/DataSetError.h"
#include "workbench/DecimalScale.h"

#include <cmath>

namespace dravik {

namespace {

[[noreturn]] void conversionError()
{
    throw EDataSetError("Invalid type conversion");
}

} // namespace

std::int64_t RecordView::asInt64(std::size_t field) const
{
    const StorageKind k = kind(field);
    // The kind is checked before the null bit, so reading a byte or timestamp field as an integer
    // throws even when it is null.
    if (k == StorageKind::bytes || k == StorageKind::timeStamp)
        conversionError();
    if (isNull(field))
        return 0;
    switch (k) {
    case StorageKind::int16:
        return slot<std::int16_t>(field);
    case StorageKind::int32:
    case StorageKind::date:
        return slot<std::int32_t>(field);
    case StorageKind::time:
        return slot<std::uint32_t>(field);
    case StorageKind::float64:
        // llround takes halves away from zero: 2.5 gives 3, -2.5 gives -3.
        return std::llround(slot<double>(field));
    default:
        // int64 and scaled64 both land here; a decimal comes back unscaled.
        return slot<std::int64_t>(field);
    }
}

double RecordView::asDouble(std::size_t field) const
{
    const StorageKind k = kind(field);
    if (k == StorageKind::bytes || k == StorageKind::timeStamp || k == StorageKind::date
        || k == StorageKind::time)
        conversionError();
    if (isNull(field))
        return 0;
    switch (k) {
    case StorageKind::int16:
        return slot<std::int16_t>(field);
    case StorageKind::int32:
        return slot<std::int32_t>(field);
    case StorageKind::float64:
        return slot<double>(field);
    case StorageKind::scaled64:
        // A decimal stored as 12345 with scale 2 reads as 123.45.
        return static_cast<double>(slot<std::int64_t>(field))
            / static_cast<double>(powerOfTen(layout_->scale(field)));
    default:
        return static_cast<double>(slot<std::int64_t>(field));
    }
}

std::string_view RecordView::asBytes(std::size_t field) const
{
    if (layout_ && kind(field) != StorageKind::bytes)
        conversionError();
    if (isNull(field))
        return {};
    if (layout_->inlineBytes(field) > 0) {
        const char* at = record_ + layout_->offset(field);
        // An inline value keeps its length in the slot's first byte, read unsigned so at most 255,
        // followed by the bytes.
        return { at + 1, static_cast<unsigned char>(*at) };
    }
    return arena_->get(slot<ValueHandle>(field));
}

std::int32_t RecordView::asDate(std::size_t field) const
{
    const StorageKind k = kind(field);
    if (layout_ && k != StorageKind::date && k != StorageKind::timeStamp)
        conversionError();
    return isNull(field) ? 0 : slot<std::int32_t>(field);
}

std::uint32_t RecordView::asTime(std::size_t field) const
{
    const StorageKind k = kind(field);
    if (layout_ && k != StorageKind::time && k != StorageKind::timeStamp)
        conversionError();
    if (isNull(field))
        return 0;
    // A timestamp slot holds the day number in its first 4 bytes and the ticks in the next 4, so a
    // time is read at offset 4.
    return slot<std::uint32_t>(field, k == StorageKind::timeStamp ? 4 : 0);
}

DayTicks RecordView::asTimeStamp(std::size_t field) const
{
    const StorageKind k = kind(field);
    if (layout_ && k != StorageKind::date && k != StorageKind::timeStamp)
        conversionError();
    if (isNull(field))
        return {};
    // A date read as a timestamp gets ticks 0.
    if (k == StorageKind::date)
        return { slot<std::int32_t>(field), 0 };
    return { slot<std::int32_t>(field), slot<std::uint32_t>(field, 4) };
}

ValueHandle RecordView::bytesHandle(std::size_t field) const
{
    const bool handle = kind(field) == StorageKind::bytes && layout_->inlineBytes(field) == 0;
    return handle && !isNull(field) ? slot<ValueHandle>(field) : 0;
}

bool RecordView::sameValue(std::size_t field, const RecordView& other) const
{
    const bool null = isNull(field);
    // Both null counts as equal; one null and one not counts as different.
    if (null || other.isNull(field))
        return null == other.isNull(field);
    const StorageKind k = kind(field);
    if (k == StorageKind::bytes)
        return asBytes(field) == other.asBytes(field);
    // By value, so -0 equals 0; a NaN equals only one with the same bits.
    if (k == StorageKind::float64 && slot<double>(field) == other.slot<double>(field))
        return true;
    // Any other kind, and a float that differs by value, compares its storageWidth raw slot bytes.
    return std::memcmp(record_ + layout_->offset(field), other.record_ + other.layout_->offset(field),
               storageWidth(k))
        == 0;
}

} // namespace dravik
