#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace dravik {

inline constexpr std::uint32_t kNoRow = 0xFFFFFFFFu;

// One post or delete: the row version it made (or deleted), the version it
// replaced (kNoRow when none), and its kind. Rows are physical row indices.
struct ChangeEntry {
    std::uint32_t version;
    std::uint32_t replaced;
    std::uint8_t flags; // rowstatus::kModified, kInserted or kDeleted, as a packet's "CHANGE_LOG" has them

    bool operator==(const ChangeEntry&) const = default;
};

// The entries of one row, chained: from the version last fetched or merged
// (base; kNoRow for an inserted row) to its latest version.
struct ChangeChain {
    std::uint32_t base = kNoRow;
    std::uint32_t latest = kNoRow;
    bool inserted = false;
    bool deleted = false;
    std::vector<std::size_t> entries; // indices into the log, in order
};

// The changes since the rows were fetched or last merged, in the order made.
class ChangeLog {
public:
    void logModification(std::uint32_t version, std::uint32_t replaced);
    void logInsertion(std::uint32_t version);
    void logDeletion(std::uint32_t version);

    const std::vector<ChangeEntry>& entries() const { return entries_; }
    bool empty() const { return entries_.empty(); }
    void clear() { entries_.clear(); }

    // One chain per row, in the order of each row's first entry.
    std::vector<ChangeChain> chains() const;

    // Forgets the entries of the given chains (indices into chains()).
    void removeChains(const std::vector<std::size_t>& chainIndices);

private:
    std::vector<ChangeEntry> entries_;
};

} // namespace dravik
