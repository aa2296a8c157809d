/*
 * Holds a result's rows as fixed-width records in fixed-size blocks, plus an arena for
 * variable-length values, and enforces an optional byte limit on both. A row index splits by
 * blockShift_ into a block number and a slot within the block. handOver and takeOver share blocks
 * and arena chunks by shared_ptr between a filling store and its mirror.
 */
#include "workbench/RowStore.h"

#include "platform/Error.h"
#include "workbench/StoreLimit.h"

#include <cstring>
#include <limits>

namespace dravik {

namespace {

// Blocks of at most 256 KiB: few allocations, no copying as the store grows,
// and little room left unused in the last one.
constexpr std::size_t kBlockBytes = 256u << 10;

} // namespace

RowStore::RowStore(const std::vector<FieldDef>& fields)
    : layout_(fields)
{
    // Picks the largest power-of-two row count per block that still fits in kBlockBytes. For a
    // width of 100, the shift stops at 11, giving 2048 rows or 204800 bytes. A record wider than a
    // block gets one row per block.
    while ((std::size_t { 2 } << blockShift_) * layout_.width() <= kBlockBytes)
        ++blockShift_;
    blockMask_ = (std::uint32_t { 1 } << blockShift_) - 1;
}

char* RowStore::appendRecord()
{
    // Refuses another row once the count reaches one below the uint32 maximum.
    if (size_ == std::numeric_limits<std::uint32_t>::max() - 1)
        throw Error("Too many rows for the result set");
    // A new block is needed only when every slot of the existing blocks is used. The growth check
    // runs before allocating, so a refusal leaves the store unchanged.
    if ((size_ >> blockShift_) == blocks_.size()) {
        checkGrowth(blockBytes());
        blocks_.push_back(std::make_shared_for_overwrite<char[]>(blockBytes()));
    }
    char* record = blocks_.back().get() + (size_ & blockMask_) * layout_.width();
    ++size_;
    // Each appended record starts with status 0 and every field null.
    RecordWriter(layout_, arena_, record).clearAll();
    return record;
}

std::uint32_t RowStore::appendCopy(const char* source)
{
    char* record = appendRecord();
    std::memcpy(record, source, layout_.width());
    // The index of the new row.
    return size_ - 1;
}

std::size_t RowStore::allocatedBytes() const
{
    return blocks_.size() * blockBytes() + arena_.allocatedBytes();
}

void RowStore::checkGrowth(std::size_t bytes) const
{
    // A limit of 0 means no limit.
    if (byteLimit_ != 0 && allocatedBytes() + bytes > byteLimit_)
        throw EStoreLimit(byteLimit_);
}

void RowStore::setByteLimit(std::size_t bytes)
{
    byteLimit_ = bytes;
    if (bytes == 0)
        arena_.setGrowthCheck({});
    else
        arena_.setGrowthCheck([this](std::size_t more) { checkGrowth(more); });
}

void RowStore::trim()
{
    arena_.trim();
}

RowStore::Batch RowStore::handOver(std::uint32_t rows)
{
    // Takes the blocks from the first one not yet handed over. The partly filled last block stays
    // shared, so rows later written into it reach the mirror without being handed over again.
    Batch batch { rows, { blocks_.begin() + static_cast<std::ptrdiff_t>(handedBlocks_), blocks_.end() },
        arena_.handOver() };
    handedBlocks_ = blocks_.size();
    return batch;
}

void RowStore::takeOver(Batch batch)
{
    blocks_.insert(blocks_.end(), std::make_move_iterator(batch.blocks.begin()),
        std::make_move_iterator(batch.blocks.end()));
    handedBlocks_ = blocks_.size();
    arena_.takeOver(std::move(batch.values));
    // The batch carries the filler's total row count, not the number of rows added.
    size_ = batch.rows;
}

} // namespace dravik
