#pragma once

#include "settings/ConnectionBarContents.h"
#include "settings/HistoryAtStart.h"
#include "settings/SettingsFiles.h"

namespace dravik {

// FormCreate's settings steps, in order: "DBLIST" (when it exists) becomes the
// database list, "DBIPLIST" (when it exists) the host list, then both texts
// are read from section "Form" of "dravik.ini" (empty when missing). A history
// file that exists but cannot be read leaves its list as it was and is marked
// unread in `found`, which keeps the items of the others as read; the other
// steps still run, so the remembered texts show, and then the first such
// error (EFOpenError) is raised.
void runStartUp(const SettingsFiles& files, const ConnectionBarSetters& bar, HistoryAtStart& found);

} // namespace dravik
