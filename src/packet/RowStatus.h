#pragma once

#include <cstdint>

namespace dravik {

// Status bits of a row: a data packet carries them per row and per change-log
// entry, and the result set's store keeps them per row version.
namespace rowstatus {
inline constexpr std::uint8_t kUnchanged = 0;
inline constexpr std::uint8_t kOriginal = 1; // a version that a later modification replaced
inline constexpr std::uint8_t kDeleted = 2;
inline constexpr std::uint8_t kInserted = 4;
inline constexpr std::uint8_t kModified = 8;
inline constexpr std::uint8_t kUnused = 0x20;
inline constexpr std::uint8_t kDetailsChanged = 0x40;
// Only in the store: a version that a merge made obsolete, which no packet lists.
inline constexpr std::uint8_t kDropped = 0x80;
} // namespace rowstatus

} // namespace dravik
