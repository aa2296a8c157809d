/*
 * Reads, writes and merges the connection bar's history lists. readHistoryFile turns the file's
 * text into one item per line, and writeHistoryFile joins the items and replaces the file whole.
 * mergeHistory combines a window's own list with items that other windows saved since it started,
 * and mergedWithHistoryFile feeds it the file's current contents for the close.
 */
#include "settings/HistoryFile.h"

#include "platform/ReplacingFile.h"
#include "platform/TextFile.h"
#include "platform/TextLines.h"

#include <unordered_set>

namespace dravik {

std::vector<std::string> readHistoryFile(const std::string& path)
{
    return splitLines(readTextUntilNul(path));
}

void writeHistoryFile(const std::string& path, const std::vector<std::string>& items)
{
    replaceFile(path, joinLines(items), kPrivateFileMode);
}

std::vector<std::string> mergeHistory(const std::vector<std::string>& own,
    const std::vector<std::string>& atStart, const std::vector<std::string>& saved)
{
    // Items the window holds or saw at start count as known, so a saved item joins only when it is
    // neither; the set also drops repeats within saved. Example: own {a,b}, atStart {a,c}, saved
    // {a,c,d,d} gives {a,b,d}.
    std::unordered_set<std::string> known(own.begin(), own.end());
    known.insert(atStart.begin(), atStart.end());
    std::vector<std::string> merged = own;
    for (const std::string& item : saved)
        if (known.insert(item).second)
            merged.push_back(item);
    return merged;
}

std::vector<std::string> mergedWithHistoryFile(
    const std::string& path, const std::vector<std::string>& own, const std::vector<std::string>& atStart)
{
    if (!fileExists(path))
        return own;
    return mergeHistory(own, atStart, readHistoryFile(path));
}

} // namespace dravik
