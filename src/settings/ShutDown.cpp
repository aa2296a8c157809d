#include "settings/ShutDown.h"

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
    const UnreadHistoryFiles& unread)
{
    IniFile ini(files.settingsPath());
    ini.writeString("Form", "Databasename", trimText(bar.databaseText));
    ini.writeString("Form", "host", trimText(bar.hostText));
    removeLeftoverFiles(leftovers);
    if (!unread.databaseList)
        writeHistoryFile(files.databaseListPath(), bar.databaseItems);
    if (!unread.hostList)
        writeHistoryFile(files.hostListPath(), bar.hostItems);
}

} // namespace dravik
