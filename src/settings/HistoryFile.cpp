#include "HistoryFile.h"

#include "TextFile.h"

namespace dravik {

std::vector<std::string> splitLines(std::string_view text)
{
    text = text.substr(0, text.find('\0'));
    std::vector<std::string> items;
    while (!text.empty()) {
        const std::size_t end = text.find_first_of("\r\n");
        items.emplace_back(text.substr(0, end));
        if (end == std::string_view::npos)
            break;
        const std::size_t breakLength = text.compare(end, 2, "\r\n") == 0 ? 2 : 1;
        text.remove_prefix(end + breakLength);
    }
    return items;
}

std::vector<std::string> readHistoryFile(const std::string& path)
{
    return splitLines(readTextUntilNul(path));
}

void writeHistoryFile(const std::string& path, const std::vector<std::string>& items)
{
    std::string text;
    for (const std::string& item : items)
        text.append(item).append("\r\n");
    writeWholeFile(path, text);
}

} // namespace dravik
