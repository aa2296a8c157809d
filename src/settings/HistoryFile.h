#pragma once

#include <string>
#include <vector>

namespace dravik {

// A history file ("DBLIST", "DBIPLIST"): one item per line in the system code
// page. CR, LF and CR LF each end an item, a NUL byte ends the text, a last
// line without a break is still an item. EFOpenError when it cannot be read.
std::vector<std::string> readHistoryFile(const std::string& path);

// Every item followed by CR LF, no byte-order mark; the file is replaced
// whole (mode 0600), never written in place. EFCreateError when it cannot be.
void writeHistoryFile(const std::string& path, const std::vector<std::string>& items);

// What a window saves when other windows on the folder may have saved their
// lists since it started: its own items in its order, then the items saved
// now that were not there when it started (another window added them) and
// that it does not hold, in their saved order. A window alone gets its own
// list back unchanged; the items it read at the start are its own to keep
// (it may have turned their bytes into the file names it shows).
std::vector<std::string> mergeHistory(const std::vector<std::string>& own,
    const std::vector<std::string>& atStart, const std::vector<std::string>& saved);

// mergeHistory with the file as it is now: the window's items alone when
// there is none. EFOpenError when it exists but cannot be read.
std::vector<std::string> mergedWithHistoryFile(
    const std::string& path, const std::vector<std::string>& own, const std::vector<std::string>& atStart);

} // namespace dravik
