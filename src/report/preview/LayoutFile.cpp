/*
 * Reads a report layout from an INI-style file: the Report section gives the title, the
 * orientation and a comma-separated column list, and a section named "Column <name>" for each
 * listed column gives its width and heading. Problems in the content are thrown inside as Unusable
 * and, like a file that cannot be opened, come back from readLayoutFile as the Unusable state with
 * a message.
 */
#include "report/preview/LayoutFile.h"

#include "platform/Error.h"
#include "platform/IniFile.h"
#include "platform/TextFile.h"
#include "platform/TextRules.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace dravik {
namespace {

// Carries a problem message from the parsing helpers to readLayoutFile, which catches it.
struct Unusable {
    std::string problem;
};

std::vector<std::string> columnNames(const std::string& list)
{
    std::vector<std::string> names;
    std::size_t start = 0;
    // The loop runs once past the last comma, so "A, B" yields A and B, while "A," or "A,,B" fails
    // on the empty name.
    while (start <= list.size()) {
        const std::size_t comma = std::min(list.find(',', start), list.size());
        std::string name = trimText(list.substr(start, comma - start));
        if (name.empty())
            throw Unusable { "the list of columns \"" + list + "\" has an empty name" };
        names.push_back(std::move(name));
        start = comma + 1;
    }
    return names;
}

PageOrientation orientationOf(const std::string& text)
{
    // Matched ignoring case; a missing key means Auto.
    if (text.empty() || equalsIgnoringCase(text, "Auto"))
        return PageOrientation::Auto;
    if (equalsIgnoringCase(text, "Portrait"))
        return PageOrientation::Portrait;
    if (equalsIgnoringCase(text, "Landscape"))
        return PageOrientation::Landscape;
    throw Unusable { "the orientation \"" + text + "\" is none of Portrait, Landscape and Auto" };
}

std::optional<int> widthOf(const IniFile& file, const std::string& section)
{
    const std::string text = file.readString(section, "Width", "");
    if (text.empty())
        return std::nullopt;
    char* end = nullptr;
    errno = 0;
    const long width = std::strtol(text.c_str(), &end, 10);
    // The whole value must be a decimal number from 1 to 200; text after the digits, such as
    // "12px", is rejected.
    if (*end != '\0' || errno != 0 || width < 1 || width > 200)
        throw Unusable { "the width \"" + text + "\" of " + section + " is not a number from 1 to 200" };
    return int(width);
}

ReportLayout layoutOf(const IniFile& file)
{
    ReportLayout layout;
    const std::string title = file.readString("Report", "Title", "");
    if (!title.empty())
        layout.title = title;
    layout.orientation = orientationOf(file.readString("Report", "Orientation", ""));
    const std::string list = file.readString("Report", "Columns", "");
    // Without a Columns key the layout has no columns and no Column sections are read.
    if (list.empty())
        return layout;
    for (std::string& name : columnNames(list)) {
        const std::string section = "Column " + name;
        LayoutColumn column { std::move(name), std::nullopt, widthOf(file, section) };
        const std::string heading = file.readString(section, "Heading", "");
        if (!heading.empty())
            column.heading = heading;
        layout.columns.push_back(std::move(column));
    }
    return layout;
}

} // namespace

LayoutFile readLayoutFile(const std::string& path)
{
    // A missing file returns a default-constructed LayoutFile before any read is tried.
    if (!fileExists(path))
        return {};
    try {
        readTextUntilNul(path, 1); // a file that cannot be read is no layout
        return { LayoutFile::State::Read, layoutOf(IniFile(path)), {} };
    } catch (const EFOpenError& e) {
        return { LayoutFile::State::Unusable, {}, e.what() };
    } catch (const Unusable& e) {
        return { LayoutFile::State::Unusable, {}, e.problem };
    }
}

} // namespace dravik
