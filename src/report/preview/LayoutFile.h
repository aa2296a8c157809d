#pragma once

#include <optional>
#include <string>
#include <vector>

namespace dravik {

enum class PageOrientation { Auto, Portrait, Landscape };

// One column a layout shows: the packet column's name, and optionally its
// heading and its width in average characters.
struct LayoutColumn {
    std::string name;
    std::optional<std::string> heading;
    std::optional<int> width;
};

// What a report layout file (".rtm") chooses; everything is optional.
// Texts are bytes in the system code page, as the file holds them.
//
//   [Report]
//   Title=Customers
//   Orientation=Landscape        (Portrait, Landscape or Auto)
//   Columns=ID,NAME,CITY         (the columns shown, in this order)
//   [Column NAME]
//   Heading=Customer name
//   Width=30                     (average characters, 1 to 200)
struct ReportLayout {
    std::optional<std::string> title;
    PageOrientation orientation = PageOrientation::Auto;
    std::vector<LayoutColumn> columns; // empty: every column of the packet
};

// The layout read from a file, or why the default layout serves instead.
struct LayoutFile {
    enum class State { Read, Missing, Unusable };
    State state = State::Missing;
    ReportLayout layout;
    std::string problem; // for Unusable: what is wrong, in English
};

LayoutFile readLayoutFile(const std::string& path);

} // namespace dravik
