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
//
// A store filled on a load thread is mirrored, batch by batch, by a store of
// the same fields on the window's thread: the blocks and chunks are shared,
// nothing is copied, and the filling side only writes beyond the rows it
// handed over. Once the load has ended the mirror holds everything.
class RowStore {
public:
    // Rows added since the previous hand-over: the store's size once taken,
    // and the blocks and value chunks that hold them.
    struct Batch {
        std::uint32_t rows = 0;
        std::vector<std::shared_ptr<char[]>> blocks;
        ValueArena::Tail values;
    };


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

    // Refuses, with EStoreLimit, any growth that would take allocatedBytes past
    // `bytes`; 0 lifts the limit.
    void setByteLimit(std::size_t bytes);

    // No more rows are coming for now: the room kept for more values goes (see
    // ValueArena::trim).
    void trim();

    // The first `rows` rows (at least those handed over before) as a batch.
    Batch handOver(std::uint32_t rows);
    void takeOver(Batch batch);

private:
    char* mutableRecord(std::uint32_t row) { return const_cast<char*>(record(row)); }
    char* appendRecord();
    void checkGrowth(std::size_t bytes) const;
    std::size_t blockBytes() const { return (std::size_t { 1 } << blockShift_) * layout_.width(); }

    RowLayout layout_;
    ValueArena arena_;
    std::vector<std::shared_ptr<char[]>> blocks_; // shared with a mirror on another thread
    std::size_t handedBlocks_ = 0;
    std::size_t byteLimit_ = 0;
    unsigned blockShift_ = 0;
    std::uint32_t blockMask_ = 0;
    std::uint32_t size_ = 0;
};

} // namespace dravik
