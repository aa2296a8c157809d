#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace dravik {

// Where a packet goes as it is built: bytes appended at the end, and a few
// bytes of the header rewritten once the counts are known.
class PacketOutput {
public:
    virtual ~PacketOutput() = default;

    virtual void append(std::span<const std::uint8_t> bytes) = 0;
    virtual void rewrite(std::size_t offset, std::span<const std::uint8_t> bytes) = 0;
};

} // namespace dravik
