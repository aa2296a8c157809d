/*
 * Keeps connection parameters as ordered name=value lines. find scans for the first line
 * containing "=" whose name matches without regard to case, and value, contains and set all go
 * through it.
 */
#include "connection/ConnectionParamList.h"

#include "platform/TextRules.h"

#include <algorithm>

namespace dravik {

namespace {

std::string_view nameOf(std::string_view line)
{
    return line.substr(0, line.find('='));
}

} // namespace

ConnectionParamList::ConnectionParamList(std::initializer_list<std::string> lines)
    : lines_(lines)
{
}

std::vector<std::string>::const_iterator ConnectionParamList::find(std::string_view name) const
{
    return std::find_if(lines_.begin(), lines_.end(), [name](const std::string& line) {
        // Lines without "=" are never matched, so they survive set and read as absent.
        return line.find('=') != std::string::npos && equalsIgnoringCase(nameOf(line), name);
    });
}

std::string ConnectionParamList::value(std::string_view name) const
{
    const auto line = find(name);
    // Only the first "=" splits the line: "Password=a=b" gives "a=b".
    return line == lines_.end() ? std::string() : line->substr(line->find('=') + 1);
}

bool ConnectionParamList::contains(std::string_view name) const
{
    return find(name) != lines_.end();
}

void ConnectionParamList::set(std::string_view name, std::string_view value)
{
    const auto found = find(name);
    if (value.empty()) {
        if (found != lines_.end())
            lines_.erase(found);
        return;
    }
    std::string line = std::string(name) + "=" + std::string(value);
    if (found == lines_.end())
        lines_.push_back(std::move(line));
    else
        lines_[static_cast<std::size_t>(found - lines_.begin())] = std::move(line);
}

} // namespace dravik
