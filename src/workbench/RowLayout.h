#pragma once

#include "workbench/FieldDef.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace dravik {

// How one value sits in a row record.
enum class StorageKind : std::uint8_t {
    none, // a kind the store cannot hold: always null
    int16,
    int32,
    int64,
    float64,
    scaled64, // a decimal as value x 10^scale
    date, // int32 day number
    time, // uint32 ticks
    timeStamp, // int32 day number, uint32 ticks
    bytes, // handle of a length-prefixed value in the arena
};

StorageKind storageKindOf(FieldType type);
std::size_t storageWidth(StorageKind kind);

// The fixed-width record of one row: a status byte, one null bit per field,
// then one slot per field in field order. Slots are read and written with
// memcpy, so none needs alignment. A short fixed-length text (CHAR) keeps its
// bytes in its slot, after a length byte, rather than a handle to the arena:
// its values all come at the declared length, so the slot wastes nothing and
// saves the handle and the arena's length prefix.
class RowLayout {
public:
    RowLayout() = default;
    explicit RowLayout(const std::vector<FieldDef>& fields);

    static constexpr std::size_t kStatusOffset = 0;
    static constexpr std::size_t kNullBitsOffset = 1;

    std::size_t fieldCount() const { return slots_.size(); }
    std::size_t width() const { return width_; }
    StorageKind kind(std::size_t field) const { return slots_[field].kind; }
    std::size_t offset(std::size_t field) const { return slots_[field].offset; }
    int scale(std::size_t field) const { return slots_[field].scale; }
    // Bytes a value may have in the slot itself; 0 for a handle to the arena.
    std::size_t inlineBytes(std::size_t field) const { return slots_[field].inlineBytes; }

    // The longest CHAR kept in its slot.
    static constexpr std::size_t kLongestInlineText = 64;

private:
    struct Slot {
        StorageKind kind;
        std::uint32_t offset;
        int scale;
        std::uint32_t inlineBytes;
    };
    std::vector<Slot> slots_;
    std::size_t width_ = kNullBitsOffset;
};

} // namespace dravik
