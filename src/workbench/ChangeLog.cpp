/*
 * Records each post and delete as an entry, in the order made. Entries are grouped into one chain
 * per row only when asked, by following each entry's replaced version back to the chain that
 * produced it. removeChains rebuilds the chains to find which entries the given chain indices
 * cover, then erases those entries in one pass.
 */
#include "workbench/ChangeLog.h"

#include "packet/RowStatus.h"

#include <algorithm>
#include <unordered_map>

namespace dravik {

void ChangeLog::logModification(std::uint32_t version, std::uint32_t replaced)
{
    entries_.push_back({ version, replaced, rowstatus::kModified });
}

void ChangeLog::logInsertion(std::uint32_t version)
{
    entries_.push_back({ version, kNoRow, rowstatus::kInserted });
}

void ChangeLog::logDeletion(std::uint32_t version)
{
    entries_.push_back({ version, kNoRow, rowstatus::kDeleted });
}

std::vector<ChangeChain> ChangeLog::chains() const
{
    std::vector<ChangeChain> chains;
    std::unordered_map<std::uint32_t, std::size_t> chainOfVersion;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const ChangeEntry& entry = entries_[i];
        // A modification continues the chain that produced the version it replaced. A deletion
        // continues the chain whose latest version is the one it deleted. An insertion's
        // predecessor is not looked up.
        const std::uint32_t predecessor
            = entry.flags == rowstatus::kModified ? entry.replaced : entry.version;
        auto found
            = entry.flags == rowstatus::kInserted ? chainOfVersion.end() : chainOfVersion.find(predecessor);
        // An entry with no known predecessor starts a chain. A modified fetched row, say row 3
        // replaced by 9, gets base 3; an insertion gets base kNoRow.
        if (found == chainOfVersion.end()) {
            ChangeChain chain;
            chain.inserted = entry.flags == rowstatus::kInserted;
            chain.base = chain.inserted ? kNoRow : predecessor;
            chains.push_back(std::move(chain));
            found = chainOfVersion.emplace(predecessor, chains.size() - 1).first;
        }
        ChangeChain& chain = chains[found->second];
        chain.entries.push_back(i);
        chain.latest = entry.version;
        chain.deleted = chain.deleted || entry.flags == rowstatus::kDeleted;
        // The chain is keyed by its newest version so a later entry replacing it joins the chain.
        // For example, inserting 5, modifying it to 7, then deleting 7 makes one chain: inserted,
        // latest 7, deleted, entries 0, 1 and 2.
        chainOfVersion[entry.version] = found->second;
    }
    return chains;
}

void ChangeLog::removeChains(const std::vector<std::size_t>& chainIndices)
{
    const std::vector<ChangeChain> all = chains();
    std::vector<bool> removed(entries_.size(), false);
    for (std::size_t c : chainIndices)
        for (std::size_t e : all[c].entries)
            removed[e] = true;
    std::size_t i = 0;
    // The counter i walks the flags alongside the entries, so each entry is paired with its own
    // flag.
    std::erase_if(entries_, [&](const ChangeEntry&) { return removed[i++]; });
}

} // namespace dravik
