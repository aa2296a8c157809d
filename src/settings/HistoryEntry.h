#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace dravik {

// Enter in a connection-bar drop-down: the typed text, trimmed of blanks and
// control characters, joins the list unless an item equals it byte for byte.
// Returns true when it was appended.
bool addHistoryEntry(std::vector<std::string>& items, std::string_view typedText);

} // namespace dravik
