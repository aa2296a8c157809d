#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace dravik {

// Where a variable-length value lies: chunk number in the high 32 bits, offset
// in the chunk in the low 32 bits.
using ValueHandle = std::uint64_t;

// Append-only store of variable-length values (text, BLOB): each value is a
// varint length followed by its bytes, packed into large chunks that never
// move, so a handle stays valid for the arena's life. Values are never freed
// one by one; an abandoned edit leaves its bytes behind until the arena goes.
//
// An arena filled on one thread can be mirrored by another: handOver returns
// the chunks added or replaced since the last hand-over, takeOver puts them in
// the mirror. The filling side only ever writes beyond what it handed over.
class ValueArena {
public:
    // The chunks from number `first` on, some of which the mirror may hold in
    // an earlier form, and where appending stands.
    struct Tail {
        std::size_t first = 0;
        std::vector<std::shared_ptr<char[]>> chunks;
        std::size_t current = 0;
        std::size_t used = 0;
        std::size_t capacity = 0;
        std::size_t allocated = 0;
    };

    ValueArena() = default;
    ValueArena(const ValueArena&) = delete;
    ValueArena& operator=(const ValueArena&) = delete;

    ValueHandle append(std::string_view bytes);

    std::string_view get(ValueHandle handle) const
    {
        const char* p = chunks_[handle >> 32].get() + (handle & 0xFFFFFFFFu);
        std::uint64_t length = 0;
        for (unsigned shift = 0;; shift += 7) {
            const auto byte = static_cast<unsigned char>(*p++);
            length |= static_cast<std::uint64_t>(byte & 0x7F) << shift;
            if ((byte & 0x80) == 0)
                break;
        }
        return { p, static_cast<std::size_t>(length) };
    }

    // Bytes held by the chunks.
    std::size_t allocatedBytes() const { return allocated_; }

    // Told the size of every chunk before it is allocated; it may throw to refuse it.
    void setGrowthCheck(std::function<void(std::size_t bytes)> check) { growthCheck_ = std::move(check); }

    // Gives back the room that the chunk small values go to does not use: its
    // values move to a chunk of their exact size, under the same handles. For
    // the end of a fill; a value added after it opens a new chunk. Views of
    // that chunk's values taken before it no longer hold, on a mirror too once
    // it has taken the next hand-over.
    void trim();

    Tail handOver();
    void takeOver(Tail tail);

private:
    char* reserve(std::size_t bytes, ValueHandle& handle);

    char* newChunk(std::size_t bytes);

    std::vector<std::shared_ptr<char[]>> chunks_; // shared with a mirror on another thread
    std::size_t handed_ = 0; // chunks handed over as they are now
    std::size_t current_ = 0; // chunk that small values go to
    std::size_t used_ = 0; // bytes used in it
    std::size_t capacity_ = 0; // its size
    std::size_t allocated_ = 0;
    std::function<void(std::size_t)> growthCheck_;
};

} // namespace dravik
