/*
 * Adds a typed drop-down entry to its list after trimming it, and only when no item already holds
 * exactly that text.
 */
#include "settings/HistoryEntry.h"

#include "platform/TextRules.h"

#include <algorithm>

namespace dravik {

bool addHistoryEntry(std::vector<std::string>& items, std::string_view typedText)
{
    std::string entry = trimText(typedText);
    if (std::find(items.begin(), items.end(), entry) != items.end())
        return false;
    items.push_back(std::move(entry));
    return true;
}

} // namespace dravik
