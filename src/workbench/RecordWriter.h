#pragma once

#include "platform/DateTimeValue.h"
#include "workbench/RowLayout.h"
#include "workbench/ValueArena.h"

#include <cstdint>
#include <cstring>
#include <string_view>

namespace dravik {

// Write access to one row record; variable-length values go to the arena.
//
// Setters take the store's representation and clear the null bit. setInt64 fills
// any number field (a decimal takes it as value x 10^scale, as the server sends
// it), a date (day number) or a time (ticks); setDouble fills any number field,
// rounding for integers and decimals. A value outside the field's range, or a
// setter that does not fit the field's kind, throws EDataSetError.
class RecordWriter {
public:
    RecordWriter(const RowLayout& layout, ValueArena& arena, char* record)
        : layout_(&layout)
        , arena_(&arena)
        , record_(record)
    {
    }

    // Every field null, status 0.
    void clearAll();

    void setStatus(std::uint8_t status) { record_[RowLayout::kStatusOffset] = static_cast<char>(status); }
    void setNull(std::size_t field) { nullByte(field) |= static_cast<char>(1u << (field % 8)); }

    void setInt64(std::size_t field, std::int64_t value);
    void setDouble(std::size_t field, double value);
    void setBytes(std::size_t field, std::string_view bytes);
    void setDate(std::size_t field, std::int32_t dayNumber);
    void setTime(std::size_t field, std::uint32_t ticks);
    void setTimeStamp(std::size_t field, DayTicks value);

    // Copies a value already in this store (the same arena) without copying its
    // bytes; not for a value kept in its slot.
    void setBytesHandle(std::size_t field, ValueHandle handle);

private:
    char& nullByte(std::size_t field) { return record_[RowLayout::kNullBitsOffset + field / 8]; }
    void markSet(std::size_t field) { nullByte(field) &= static_cast<char>(~(1u << (field % 8))); }

    template <typename T> void put(std::size_t field, T value, std::size_t at = 0)
    {
        std::memcpy(record_ + layout_->offset(field) + at, &value, sizeof value);
        markSet(field);
    }

    const RowLayout* layout_;
    ValueArena* arena_;
    char* record_;
};

} // namespace dravik
