#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace dravik {

// The parameter markers of a statement text and the text to send for it.
struct ParameterMarkers {
    std::vector<std::string> names; // in the order of the markers
    std::string text; // each marker replaced by "?", each "::" by ":"
};

// Scans a statement for markers. An apostrophe, double quote or backquote
// switches between quoted and unquoted text. Unquoted, "::" stands for one
// colon and any other ":" starts a marker whose name runs up to the next
// blank, comma, semicolon, ")", CR, LF or the end, with quotes stripped.
ParameterMarkers scanParameterMarkers(std::string_view text);

} // namespace dravik
