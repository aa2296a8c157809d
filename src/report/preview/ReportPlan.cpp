/*
 * Decides which packet columns a report prints, with which headings, title and orientation.
 * planReport starts from the default plan: every column under its own name, with the table name as
 * title. It takes the layout's choices only when the file was read and every column the file names
 * exists. Otherwise it keeps the default and says why in the notice. Texts from the packet and the
 * layout are converted from the code page to UTF-8 here.
 */
#include "report/preview/ReportPlan.h"

namespace dravik {
namespace {

std::vector<PlannedColumn> everyColumn(const DataPacket& packet, const CodePage& codePage)
{
    std::vector<PlannedColumn> columns;
    for (std::size_t i = 0; i < packet.columns().size(); ++i)
        columns.push_back(
            { i, codePage.toUtf8(packet.columns()[i].name), ColumnFormat(packet.columns()[i]), {} });
    return columns;
}

// The layout's columns, or nothing when one of them is not in the packet.
std::optional<std::vector<PlannedColumn>> chosenColumns(
    const DataPacket& packet, const ReportLayout& layout, const CodePage& codePage, std::string& missing)
{
    std::vector<PlannedColumn> columns;
    for (const LayoutColumn& wanted : layout.columns) {
        std::size_t i = 0;
        // The first packet column with that name wins; names compare as bytes, case included.
        while (i < packet.columns().size() && packet.columns()[i].name != wanted.name)
            ++i;
        if (i == packet.columns().size()) {
            missing = wanted.name;
            return std::nullopt;
        }
        // Without a heading, the column's name serves as its heading.
        columns.push_back({ i, codePage.toUtf8(wanted.heading.value_or(wanted.name)),
            ColumnFormat(packet.columns()[i]), wanted.width });
    }
    return columns;
}

} // namespace

std::string tableNameOf(const std::string& layoutPath)
{
    // Only '/' separates folders, and the ".rtm" ending is matched case-sensitively.
    const std::size_t slash = layoutPath.find_last_of('/');
    std::string name = slash == std::string::npos ? layoutPath : layoutPath.substr(slash + 1);
    if (name.size() >= 4 && name.compare(name.size() - 4, 4, ".rtm") == 0)
        name.resize(name.size() - 4);
    return name;
}

ReportPlan planReport(const DataPacket& packet, const std::string& layoutPath, const LayoutFile& layout,
    const CodePage& codePage)
{
    const std::string table = tableNameOf(layoutPath);
    // The plan is built in full first, so each early return below gives the default layout.
    ReportPlan plan { table.empty() ? "Report" : codePage.toUtf8(table), PageOrientation::Auto,
        everyColumn(packet, codePage), {} };
    const std::string shownPath = codePage.toUtf8(layoutPath);
    switch (layout.state) {
    case LayoutFile::State::Missing:
        plan.notice = "No layout file " + shownPath + ": the default layout is shown.";
        return plan;
    case LayoutFile::State::Unusable:
        plan.notice = "The layout file " + shownPath + " cannot be used (" + layout.problem
            + "): the default layout is shown.";
        return plan;
    case LayoutFile::State::Read:
        break;
    }
    std::string missing;
    auto columns = chosenColumns(packet, layout.layout, codePage, missing);
    if (!columns) {
        plan.notice = "The layout file " + shownPath + " cannot be used (it names the column \""
            + codePage.toUtf8(missing) + "\", which the result does not have): the default layout is shown.";
        return plan;
    }
    // An empty Columns list keeps every column.
    if (!columns->empty())
        plan.columns = std::move(*columns);
    if (layout.layout.title)
        plan.title = codePage.toUtf8(*layout.layout.title);
    plan.orientation = layout.layout.orientation;
    return plan;
}

} // namespace dravik
