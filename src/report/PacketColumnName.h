#pragma once

#include "platform/CodePage.h"

#include <string>
#include <string_view>
#include <vector>

namespace dravik {

// The names the columns carry in a packet, which holds at most 31 bytes of a
// name. A longer one (a 31-byte column name made unique with "_1") keeps its
// "_n" ending and loses whole characters of the code page before it; when that
// shorter name is already a column's, the ending counts on ("_2", ...). Every
// other name stays as it is.
std::vector<std::string> packetColumnNames(const std::vector<std::string>& names, const CodePage& codePage);

} // namespace dravik
