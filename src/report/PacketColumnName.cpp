#include "report/PacketColumnName.h"

#include "packet/PacketFormat.h"
#include "workbench/UniqueFieldName.h"

#include <algorithm>

namespace dravik {
namespace {

// The longest start of `text` of at most `limit` bytes that ends between two
// characters of the code page.
std::string_view wholeCharacters(std::string_view text, std::size_t limit, const CodePage& codePage)
{
    const std::string whole = codePage.toUtf8(text);
    std::size_t length = std::min(limit, text.size());
    // A cut inside a character shows as a stand-in for its lone first byte,
    // so the converted start is then no start of the whole text's conversion.
    while (length > 0 && !whole.starts_with(codePage.toUtf8(text.substr(0, length))))
        --length;
    return text.substr(0, length);
}

// "NAME" and 1 for "NAME_1"; the name and 0 when it has no such ending.
std::pair<std::string_view, unsigned long> splitEnding(std::string_view name)
{
    const std::size_t underscore = name.find_last_of('_');
    if (underscore == std::string_view::npos || underscore + 1 == name.size()
        || name.find_first_not_of("0123456789", underscore + 1) != std::string_view::npos
        || name.size() - underscore > 10)
        return { name, 0 };
    return { name.substr(0, underscore), std::stoul(std::string(name.substr(underscore + 1))) };
}

bool taken(std::string_view name, const std::vector<std::string>& names)
{
    return std::any_of(
        names.begin(), names.end(), [name](const std::string& other) { return sameFieldName(other, name); });
}

std::string shortened(std::string_view name, const std::vector<std::string>& names, const CodePage& codePage)
{
    auto [base, number] = splitEnding(name);
    for (;; ++number) {
        const std::string ending = number == 0 ? "" : "_" + std::to_string(number);
        std::string candidate(wholeCharacters(base, packetlayout::kMaxColumnName - ending.size(), codePage));
        candidate += ending;
        if (!taken(candidate, names))
            return candidate;
    }
}

} // namespace

std::vector<std::string> packetColumnNames(const std::vector<std::string>& names, const CodePage& codePage)
{
    std::vector<std::string> packetNames = names;
    for (std::string& name : packetNames)
        if (name.size() > packetlayout::kMaxColumnName) {
            std::vector<std::string> others = packetNames;
            others.erase(others.begin() + (&name - packetNames.data()));
            name = shortened(name, others, codePage);
        }
    return packetNames;
}

} // namespace dravik
