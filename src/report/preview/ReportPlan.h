#pragma once

#include "packet/PacketReader.h"
#include "platform/CodePage.h"
#include "report/preview/ColumnFormat.h"
#include "report/preview/LayoutFile.h"

#include <optional>
#include <string>
#include <vector>

namespace dravik {

// One column the report prints. Texts are UTF-8.
struct PlannedColumn {
    std::size_t packetColumn = 0;
    std::string heading;
    ColumnFormat format;
    std::optional<int> width; // average characters, from the layout
};

// What the report prints of a packet: its title, columns and orientation,
// from the layout file where it chooses them and by default otherwise.
// `notice` says, for the status line, when the default layout serves and why.
struct ReportPlan {
    std::string title;
    PageOrientation orientation = PageOrientation::Auto;
    std::vector<PlannedColumn> columns;
    std::string notice;
};

// The table name that a layout path names: "CUSTOMER" for ".../rtm/CUSTOMER.rtm",
// empty for ".../rtm/.rtm".
std::string tableNameOf(const std::string& layoutPath);

// `layoutPath` is shown in the notice; `layout` is what reading it gave.
ReportPlan planReport(const DataPacket& packet, const std::string& layoutPath, const LayoutFile& layout,
    const CodePage& codePage);

} // namespace dravik
