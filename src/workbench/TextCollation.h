#pragma once

#include <string>
#include <string_view>

namespace dravik {

// Locale-aware comparison of texts for the default order, letter case
// significant. It stands in for the platform comparison of locale 0 (the
// system's default): strcoll under the process's LC_COLLATE, which the program
// takes from the environment at start-up. Under the "C" or "POSIX" locale, and
// between texts that strcoll finds equal, bytes compare as unsigned values.
class TextCollation {
public:
    TextCollation(); // takes the LC_COLLATE in force now

    // < 0, 0 or > 0.
    int compare(std::string_view a, std::string_view b) const;

private:
    int collate(std::string_view a, std::string_view b) const;

    bool bytewise_;
    mutable std::string left_; // strcoll wants terminated copies of long texts
    mutable std::string right_;
};

} // namespace dravik
