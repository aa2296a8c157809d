/*
 * Saves the connection bar when a window closes, holding a lock on the settings folder throughout.
 * The trimmed texts go to the settings file first, then the leftover files are deleted. Last, each
 * history list that start-up could read is merged with the file's current contents and written
 * back, so windows closing at once each build on the previous save.
 */
#include "settings/ShutDown.h"

#include "platform/FolderLock.h"
#include "platform/IniFile.h"
#include "platform/TextRules.h"
#include "settings/HistoryFile.h"

namespace dravik {

void removeLeftoverFiles(const LeftoverFiles& leftovers)
{
    if (!leftovers.folder)
        return;
    for (const std::string_view name : leftovers.names)
        if (leftovers.folder->exists(name))
            leftovers.folder->remove(name, PrivateFolder::OnFailure::Ignore);
}

void runShutDown(const SettingsFiles& files, const ConnectionBarContents& bar, const LeftoverFiles& leftovers,
    const HistoryAtStart& atStart)
{
    // Windows on the same folder close in turn, so each merges with what the
    // one before it saved.
    const FolderLock lock(files.folder());
    const std::string databaseText = trimText(bar.databaseText);
    const std::string hostText = trimText(bar.hostText);
    IniFile(files.settingsPath())
        .writeStrings("Form", { { "Databasename", databaseText }, { "host", hostText } });
    removeLeftoverFiles(leftovers);
    // A list that start-up could not read is not written, so its file keeps the items this window
    // never loaded instead of losing them to this window's list.
    if (!atStart.databaseListUnread)
        writeHistoryFile(files.databaseListPath(),
            mergedWithHistoryFile(files.databaseListPath(), bar.databaseItems, atStart.databaseItems));
    if (!atStart.hostListUnread)
        writeHistoryFile(files.hostListPath(),
            mergedWithHistoryFile(files.hostListPath(), bar.hostItems, atStart.hostItems));
}

} // namespace dravik
