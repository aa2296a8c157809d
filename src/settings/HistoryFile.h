#pragma once

#include <string>
#include <vector>

namespace dravik {

// A history file ("DBLIST", "DBIPLIST"): one item per line in the system code
// page. CR, LF and CR LF each end an item, a NUL byte ends the text, a last
// line without a break is still an item. EFOpenError when it cannot be read.
std::vector<std::string> readHistoryFile(const std::string& path);

// Every item followed by CR LF, no byte-order mark; the file is created or
// truncated. EFCreateError when it cannot be written.
void writeHistoryFile(const std::string& path, const std::vector<std::string>& items);

} // namespace dravik
