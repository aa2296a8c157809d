#include "workbench/RowStore.h"

#include "platform/Error.h"

#include <cstring>
#include <limits>

namespace dravik {

namespace {

// Blocks of about 1 MiB: few allocations, and no copying as the store grows.
constexpr std::size_t kBlockBytes = 1u << 20;

} // namespace

RowStore::RowStore(const std::vector<FieldDef>& fields)
    : layout_(fields)
{
    while ((std::size_t { 2 } << blockShift_) * layout_.width() <= kBlockBytes)
        ++blockShift_;
    blockMask_ = (std::uint32_t { 1 } << blockShift_) - 1;
}

char* RowStore::appendRecord()
{
    if (size_ == std::numeric_limits<std::uint32_t>::max() - 1)
        throw Error("Too many rows for the result set");
    if ((size_ >> blockShift_) == blocks_.size())
        blocks_.push_back(
            std::make_unique_for_overwrite<char[]>((std::size_t { 1 } << blockShift_) * layout_.width()));
    char* record = blocks_.back().get() + (size_ & blockMask_) * layout_.width();
    ++size_;
    RecordWriter(layout_, arena_, record).clearAll();
    return record;
}

std::uint32_t RowStore::appendCopy(const char* source)
{
    char* record = appendRecord();
    std::memcpy(record, source, layout_.width());
    return size_ - 1;
}

std::size_t RowStore::allocatedBytes() const
{
    return blocks_.size() * (std::size_t { 1 } << blockShift_) * layout_.width() + arena_.allocatedBytes();
}

} // namespace dravik
