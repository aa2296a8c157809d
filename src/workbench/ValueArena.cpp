/*
 * Stores variable-length values as a varint length followed by the bytes, packed into 4 MiB
 * chunks, while large values get chunks of their own. append sizes each record. reserve picks the
 * chunk and builds the handle from the chunk number and the offset. newChunk runs the growth check
 * before it allocates. trim shrinks the small-value chunk to the bytes it uses. handOver and
 * takeOver pass the chunk list from the filling arena to a mirror, and handed_ marks how far the
 * mirror is current.
 */
#include "workbench/ValueArena.h"

#include "platform/Error.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace dravik {

namespace {

constexpr std::size_t kChunkSize = 4u << 20;
// A value above this gets a chunk of its own rather than wasting the rest of a shared one.
constexpr std::size_t kLargeValue = kChunkSize / 8;

// Counts the 7-bit groups: 127 needs one byte, 300 needs two, and 0 still takes one.
std::size_t varintSize(std::uint64_t value)
{
    std::size_t n = 1;
    for (; value >= 0x80; value >>= 7)
        ++n;
    return n;
}

// Writes the low 7 bits first and sets the high bit on every byte but the last, so 300 becomes
// 0xAC 0x02.
char* putVarint(char* p, std::uint64_t value)
{
    for (; value >= 0x80; value >>= 7)
        *p++ = static_cast<char>((value & 0x7F) | 0x80);
    *p++ = static_cast<char>(value);
    return p;
}

} // namespace

char* ValueArena::newChunk(std::size_t bytes)
{
    // The check runs before allocating, so a throw leaves chunks_ and allocated_ unchanged.
    if (growthCheck_)
        growthCheck_(bytes);
    chunks_.push_back(std::make_shared_for_overwrite<char[]>(bytes));
    allocated_ += bytes;
    return chunks_.back().get();
}

char* ValueArena::reserve(std::size_t bytes, ValueHandle& handle)
{
    if (bytes > kLargeValue) {
        if (bytes > std::numeric_limits<std::uint32_t>::max())
            throw Error("Value too large for the result set");
        char* chunk = newChunk(bytes);
        // Offset zero, since the value starts its own chunk; current_ is untouched, so small
        // values keep filling the shared chunk.
        handle = static_cast<ValueHandle>(chunks_.size() - 1) << 32;
        return chunk;
    }
    // The first small value, or one that does not fit in what is left, opens a fresh shared chunk,
    // and the old chunk's tail stays unused.
    if (chunks_.empty() || capacity_ - used_ < bytes) {
        newChunk(kChunkSize);
        current_ = chunks_.size() - 1;
        used_ = 0;
        capacity_ = kChunkSize;
    }
    // The offset fits the low 32 bits because used_ stays under the 4 MiB chunk size.
    handle = (static_cast<ValueHandle>(current_) << 32) | used_;
    char* p = chunks_[current_].get() + used_;
    used_ += bytes;
    return p;
}

ValueHandle ValueArena::append(std::string_view bytes)
{
    ValueHandle handle = 0;
    // The prefix and the bytes are reserved together, so a 200-byte value takes 2 + 200 bytes.
    char* p = putVarint(reserve(varintSize(bytes.size()) + bytes.size(), handle), bytes.size());
    if (!bytes.empty())
        std::memcpy(p, bytes.data(), bytes.size());
    return handle;
}

void ValueArena::trim()
{
    // Also returns when nothing was ever stored, because both counts are zero then.
    if (used_ == capacity_)
        return;
    // A new buffer replaces the chunk, so a mirror still holding the old shared pointer keeps
    // valid bytes until its next takeOver.
    auto trimmed = std::make_shared_for_overwrite<char[]>(used_);
    std::memcpy(trimmed.get(), chunks_[current_].get(), used_);
    chunks_[current_] = std::move(trimmed);
    allocated_ -= capacity_ - used_;
    capacity_ = used_;
    // The replaced chunk must go out again with the next hand-over.
    handed_ = std::min(handed_, current_);
}

ValueArena::Tail ValueArena::handOver()
{
    Tail tail { handed_, { chunks_.begin() + static_cast<std::ptrdiff_t>(handed_), chunks_.end() }, current_,
        used_, capacity_, allocated_ };
    handed_ = chunks_.size();
    return tail;
}

void ValueArena::takeOver(Tail tail)
{
    // Drops the mirror's copies from tail.first on, so a trimmed chunk replaces its earlier form
    // under the same number.
    chunks_.resize(tail.first);
    chunks_.insert(chunks_.end(), std::make_move_iterator(tail.chunks.begin()),
        std::make_move_iterator(tail.chunks.end()));
    handed_ = chunks_.size();
    current_ = tail.current;
    used_ = tail.used;
    capacity_ = tail.capacity;
    allocated_ = tail.allocated;
}

} // namespace dravik
