#pragma once

#include <string_view>

namespace dravik {

// What Print and the report-preview library agree on: the exchange file that
// names the layout and the result file, and the program's settings key that
// names the code page of the result's texts. Both sides spell the names only
// through these, so a rename on one side cannot miss the other.
namespace exchangefile {
inline constexpr std::string_view kFileName = "rpttemp.ini";
inline constexpr std::string_view kSection = "rpttemp";
inline constexpr std::string_view kLayoutKey = "path";
inline constexpr std::string_view kResultKey = "tempfile";
// Where Print saves the result set as a data packet.
inline constexpr std::string_view kResultFileName = "temp.cds";
} // namespace exchangefile

namespace programsettings {
inline constexpr std::string_view kFileName = "dravik.ini";
inline constexpr std::string_view kOptionsSection = "Options";
// Empty or missing: the locale's code set.
inline constexpr std::string_view kCodePageKey = "CodePage";
} // namespace programsettings

} // namespace dravik
