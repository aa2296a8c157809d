#include "settings/StartUp.h"

#include "settings/HistoryFile.h"
#include "platform/IniFile.h"
#include "platform/TextFile.h"

namespace dravik {

void runStartUp(const SettingsFiles& files, const ConnectionBarSetters& bar)
{
    if (fileExists(files.databaseListPath()))
        bar.setDatabaseItems(readHistoryFile(files.databaseListPath()));
    if (fileExists(files.hostListPath()))
        bar.setHostItems(readHistoryFile(files.hostListPath()));
    const IniFile ini(files.settingsPath());
    bar.setDatabaseText(ini.readString("Form", "Databasename", ""));
    bar.setHostText(ini.readString("Form", "host", ""));
}

} // namespace dravik
