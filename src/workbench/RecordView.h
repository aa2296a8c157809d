#pragma once

#include "platform/DateTimeValue.h"
#include "workbench/RowLayout.h"
#include "workbench/ValueArena.h"

#include <cstdint>
#include <cstring>
#include <string_view>

namespace dravik {

// Read access to one row record. A default-constructed view stands for an
// absent row: every field reads as null.
//
// Getters return the value in the store's representation; a null value reads as
// zero or empty. Conversions: asInt64 also reads a decimal (as value x 10^scale),
// a date (day number), a time (ticks) and a float (rounded); asDouble reads every
// number; asDate and asTime read the parts of a timestamp. Anything else throws
// EDataSetError.
class RecordView {
public:
    RecordView() = default;
    RecordView(const RowLayout& layout, const ValueArena& arena, const char* record)
        : layout_(&layout)
        , arena_(&arena)
        , record_(record)
    {
    }

    bool present() const { return record_ != nullptr; }
    std::uint8_t status() const { return record_ ? static_cast<std::uint8_t>(record_[0]) : 0; }

    bool isNull(std::size_t field) const
    {
        return !record_
            || (static_cast<unsigned char>(record_[RowLayout::kNullBitsOffset + field / 8]) >> (field % 8))
            & 1;
    }

    std::int64_t asInt64(std::size_t field) const;
    double asDouble(std::size_t field) const;
    std::string_view asBytes(std::size_t field) const;
    std::int32_t asDate(std::size_t field) const;
    std::uint32_t asTime(std::size_t field) const;
    DayTicks asTimeStamp(std::size_t field) const;

    // Where a variable-length value is stored: equal handles mean the same stored
    // bytes (a BLOB that a modification left untouched). 0 for null and for a
    // value kept in its slot.
    ValueHandle bytesHandle(std::size_t field) const;

    // Whether the field holds the same value (or is null) in both records.
    bool sameValue(std::size_t field, const RecordView& other) const;

    const RowLayout* layout() const { return layout_; }

private:
    template <typename T> T slot(std::size_t field, std::size_t at = 0) const
    {
        T value;
        std::memcpy(&value, record_ + layout_->offset(field) + at, sizeof value);
        return value;
    }

    StorageKind kind(std::size_t field) const { return layout_ ? layout_->kind(field) : StorageKind::none; }

    const RowLayout* layout_ = nullptr;
    const ValueArena* arena_ = nullptr;
    const char* record_ = nullptr;
};

} // namespace dravik
