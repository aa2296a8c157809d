/*
 * Writes typed values into one fixed-width row record laid out by a RowLayout, checking each value
 * against the field's storage kind and range. Each setter switches on the field's StorageKind,
 * converts or narrows the value, and stores it through put, which copies the bytes into the slot
 * and clears the field's null bit. Texts go either inline into their slot or into the arena as a
 * handle. A value that does not fit throws EDataSetError as a range error, and a setter that does
 * not match the kind throws it as a conversion error.
 */
#include "workbench/RecordWriter.h"

#include "workbench/DataSetError.h"
#include "workbench/DecimalScale.h"

#include <cmath>
#include <limits>

namespace dravik {

namespace {

[[noreturn]] void conversionError()
{
    throw EDataSetError("Invalid type conversion");
}

[[noreturn]] void rangeError()
{
    throw EDataSetError("Value out of range");
}

// Compares in int64 before casting, so an out-of-range value is refused rather than wrapped: 40000
// into an int16 field throws instead of storing -25536.
template <typename T> T narrowed(std::int64_t value)
{
    if (value < std::numeric_limits<T>::min() || value > std::numeric_limits<T>::max())
        rangeError();
    return static_cast<T>(value);
}

std::int64_t roundedToInt64(double value)
{
    // 2^63 is exactly representable; anything at or beyond it does not fit.
    constexpr double kLimit = 9223372036854775808.0;
    // std::round rounds halves away from zero, so 2.5 gives 3 and -2.5 gives -3.
    const double rounded = std::round(value);
    // Written as a negated range test so that NaN, which fails every comparison, also throws
    // instead of reaching an undefined cast.
    if (!(rounded >= -kLimit && rounded < kLimit))
        rangeError();
    return static_cast<std::int64_t>(rounded);
}

} // namespace

void RecordWriter::clearAll()
{
    // Zeroes the status byte and every slot.
    std::memset(record_, 0, layout_->width());
    // Sets one null bit per field, rounded up to whole bytes: 10 fields set 2 bytes, which also
    // sets the 6 unused bits of the second byte.
    std::memset(record_ + RowLayout::kNullBitsOffset, 0xFF, (layout_->fieldCount() + 7) / 8);
}

void RecordWriter::setInt64(std::size_t field, std::int64_t value)
{
    switch (layout_->kind(field)) {
    case StorageKind::int16:
        return put(field, narrowed<std::int16_t>(value));
    case StorageKind::int32:
    case StorageKind::date:
        return put(field, narrowed<std::int32_t>(value));
    case StorageKind::time:
        // Ticks must lie within one day, [0, kTicksPerDay).
        if (value < 0 || value >= kTicksPerDay)
            rangeError();
        return put(field, static_cast<std::uint32_t>(value));
    case StorageKind::int64:
    // A scaled64 field takes the value as already scaled, so 1234 into a field of scale 2 reads
    // back as 12.34.
    case StorageKind::scaled64:
        return put(field, value);
    case StorageKind::float64:
        return put(field, static_cast<double>(value));
    default:
        conversionError();
    }
}

void RecordWriter::setDouble(std::size_t field, double value)
{
    switch (layout_->kind(field)) {
    case StorageKind::float64:
        return put(field, value);
    case StorageKind::scaled64:
        // Scales before rounding: 1.5 into a field of scale 2 is stored as 150.
        return put(field, roundedToInt64(value * static_cast<double>(powerOfTen(layout_->scale(field)))));
    case StorageKind::int16:
    case StorageKind::int32:
    case StorageKind::int64:
        // Rounds first, then lets setInt64 do the narrowing, so 40000.4 into an int16 field throws
        // a range error. Date and time fields take no double.
        return setInt64(field, roundedToInt64(value));
    default:
        conversionError();
    }
}

void RecordWriter::setBytes(std::size_t field, std::string_view bytes)
{
    if (layout_->kind(field) != StorageKind::bytes)
        conversionError();
    // A nonzero room marks a short fixed-length text kept in the slot. Its length fits in one byte
    // because room never exceeds RowLayout::kLongestInlineText.
    if (const std::size_t room = layout_->inlineBytes(field); room > 0) {
        if (bytes.size() > room)
            rangeError();
        char* at = record_ + layout_->offset(field);
        *at = static_cast<char>(bytes.size());
        if (!bytes.empty())
            std::memcpy(at + 1, bytes.data(), bytes.size());
        // The inline path writes its bytes itself, so it clears the null bit directly instead of
        // going through put.
        return markSet(field);
    }
    // Any other bytes field keeps only the handle that the arena returns for the appended copy.
    put(field, arena_->append(bytes));
}

void RecordWriter::setBytesHandle(std::size_t field, ValueHandle handle)
{
    // A handle makes sense only for a field stored in the arena; inline text fields have no handle
    // to share.
    if (layout_->kind(field) != StorageKind::bytes || layout_->inlineBytes(field) > 0)
        conversionError();
    put(field, handle);
}

void RecordWriter::setDate(std::size_t field, std::int32_t dayNumber)
{
    switch (layout_->kind(field)) {
    case StorageKind::date:
        return put(field, dayNumber);
    case StorageKind::timeStamp:
        // A date written into a timestamp field becomes that day at tick 0.
        return setTimeStamp(field, { dayNumber, 0 });
    default:
        conversionError();
    }
}

void RecordWriter::setTime(std::size_t field, std::uint32_t ticks)
{
    if (layout_->kind(field) != StorageKind::time)
        conversionError();
    if (ticks >= kTicksPerDay)
        rangeError();
    put(field, ticks);
}

void RecordWriter::setTimeStamp(std::size_t field, DayTicks value)
{
    switch (layout_->kind(field)) {
    case StorageKind::timeStamp:
        if (value.ticks >= kTicksPerDay)
            rangeError();
        // A timestamp slot holds the int32 day number at offset 0 and the uint32 ticks at offset
        // 4, both in the same 8-byte slot.
        put(field, value.day);
        return put(field, value.ticks, 4);
    case StorageKind::date:
        // A date field keeps only the day and drops the ticks.
        return put(field, value.day);
    default:
        conversionError();
    }
}

} // namespace dravik
