#pragma once

#include <string>
#include <vector>

namespace dravik {

// What start-up found in the history files, for the close. A file it could
// not read is left as it is, so a moment without read permission does not
// cost the remembered list. The items it read tell the close which items
// another window on the folder saved since this one started.
struct HistoryAtStart {
    bool databaseListUnread = false; // "DBLIST"
    bool hostListUnread = false; // "DBIPLIST"
    std::vector<std::string> databaseItems; // as "DBLIST" held them; none without the file
    std::vector<std::string> hostItems; // as "DBIPLIST" held them
};

} // namespace dravik
