#include "settings/HistoryFile.h"

#include "platform/ReplacingFile.h"
#include "platform/TextFile.h"
#include "platform/TextLines.h"

namespace dravik {

std::vector<std::string> readHistoryFile(const std::string& path)
{
    return splitLines(readTextUntilNul(path));
}

void writeHistoryFile(const std::string& path, const std::vector<std::string>& items)
{
    replaceFile(path, joinLines(items), kPrivateFileMode);
}

} // namespace dravik
