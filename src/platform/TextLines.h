#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace dravik {

// Splits a text into lines at every CR LF, lone CR or lone LF. A break at the
// very end makes no empty last line, so "" has no lines and "a\r\n" one.
std::vector<std::string> splitLines(std::string_view text);

// The lines, each followed by CR LF.
std::string joinLines(const std::vector<std::string>& lines);

} // namespace dravik
