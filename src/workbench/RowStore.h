#pragma once

#include "packet/RowStatus.h"
#include "workbench/RecordView.h"
#include "workbench/RecordWriter.h"
#include "workbench/RowLayout.h"
#include "workbench/ValueArena.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace dravik {

// Every row version of a result, in the order added (the physical order): fixed
// records in blocks that never move, variable-length values in an arena. Rows
// are only ever added; changes add versions and set status bytes.
class RowStore {
public:
    explicit RowStore(const std::vector<FieldDef>& fields);
    RowStore(const RowStore&) = delete;
    RowStore& operator=(const RowStore&) = delete;

    const RowLayout& layout() const { return layout_; }
    ValueArena& arena() { return arena_; }
    const ValueArena& arena() const { return arena_; }

    std::uint32_t size() const { return size_; }

    // A new row with every field null and status 0.
    RecordWriter appendRow() { return { layout_, arena_, appendRecord() }; }

    // A new row with the bytes of a record of this store's layout (its value
    // handles refer to this store's arena).
    std::uint32_t appendCopy(const char* record);

    RecordView view(std::uint32_t row) const { return { layout_, arena_, record(row) }; }
    const char* record(std::uint32_t row) const
    {
        return blocks_[row >> blockShift_].get() + (row & blockMask_) * layout_.width();
    }

    std::uint8_t status(std::uint32_t row) const { return static_cast<std::uint8_t>(record(row)[0]); }
    void setStatus(std::uint32_t row, std::uint8_t status)
    {
        mutableRecord(row)[0] = static_cast<char>(status);
    }

    // Bytes held by records and values.
    std::size_t allocatedBytes() const;

private:
    char* mutableRecord(std::uint32_t row) { return const_cast<char*>(record(row)); }
    char* appendRecord();

    RowLayout layout_;
    ValueArena arena_;
    std::vector<std::unique_ptr<char[]>> blocks_;
    unsigned blockShift_ = 0;
    std::uint32_t blockMask_ = 0;
    std::uint32_t size_ = 0;
};

} // namespace dravik
