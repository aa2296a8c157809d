#pragma once

#include "settings/ConnectionBar.h"
#include "settings/SettingsFiles.h"

namespace dravik {

// FormCreate's settings steps, in order: "DBLIST" (when it exists) becomes the
// database list, "DBIPLIST" (when it exists) the host list, then both texts
// are read from section "Form" of "dravik.ini" (empty when missing). An error
// (EFOpenError of a history file) stops the remaining steps.
void runStartUp(const SettingsFiles& files, const ConnectionBarSetters& bar);

} // namespace dravik
