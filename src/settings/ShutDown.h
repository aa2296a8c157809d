#pragma once

#include "settings/ConnectionBar.h"
#include "platform/PrivateFolder.h"
#include "settings/SettingsFiles.h"

#include <array>
#include <string_view>

namespace dravik {

// The batch scripts the maintenance commands may leave behind, deleted at
// close in this order.
inline constexpr std::array<std::string_view, 4> kLeftoverScripts
    = { "c:\\Fix.bat", "c:\\go.bat", "c:\\backup.bat", "c:\\Restore.bat" };

// FormClose's steps, in order: the trimmed texts go to "Databasename" and
// "host" of section "Form" of "dravik.ini"; the leftover scripts are deleted
// where they exist (failures ignored; `scripts` is null when there is no
// private folder, so nothing to delete); the lists go to "DBLIST" and
// "DBIPLIST". An error (EIniFileException, EFCreateError) stops the remaining
// steps. Telling the application to end is the caller's last step.
void runShutDown(const SettingsFiles& files, const ConnectionBarContents& bar, const PrivateFolder* scripts);

// Step 2 alone.
void removeLeftoverScripts(const PrivateFolder& scripts);

} // namespace dravik
