#pragma once

namespace dravik {

// The history files that start-up found but could not read. The close leaves
// them as they are, so a moment without read permission does not cost the
// remembered lists.
struct UnreadHistoryFiles {
    bool databaseList = false; // "DBLIST"
    bool hostList = false; // "DBIPLIST"
};

} // namespace dravik
