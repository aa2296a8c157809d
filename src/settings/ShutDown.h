#pragma once

#include "platform/PrivateFolder.h"
#include "settings/ConnectionBarContents.h"
#include "settings/HistoryAtStart.h"
#include "settings/SettingsFiles.h"

#include <span>
#include <string_view>

namespace dravik {

// Files on drive C: that closing deletes, in order: the names and the folder
// they lie in. `folder` is null when there is no private folder, so nothing
// to delete.
struct LeftoverFiles {
    const PrivateFolder* folder = nullptr;
    std::span<const std::string_view> names;
};

// Deletes the leftover files that exist; failures are ignored.
void removeLeftoverFiles(const LeftoverFiles& leftovers);

// FormClose's steps, in order: the trimmed texts go together, in one
// replacement of the file, to "Databasename" and "host" of section "Form" of
// "dravik.ini" (the last window to close wins both); the leftover files are
// deleted where they exist (failures ignored); the lists, each merged with
// what the file holds now (mergeHistory), go to "DBLIST" and "DBIPLIST",
// except a file start-up could not read (`atStart`), which stays as it is. The
// steps run under a lock on the folder, so windows closing at once take
// turns. An error (EIniFileException, EFOpenError, EFCreateError) stops the
// remaining steps. Telling the application to end is the caller's last step.
void runShutDown(const SettingsFiles& files, const ConnectionBarContents& bar, const LeftoverFiles& leftovers,
    const HistoryAtStart& atStart);

} // namespace dravik
