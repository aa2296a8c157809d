#include "settings/ShutDown.h"

#include "settings/HistoryFile.h"
#include "platform/IniFile.h"
#include "platform/TextRules.h"

namespace dravik {

void removeLeftoverScripts(const PrivateFolder& scripts)
{
    for (const std::string_view script : kLeftoverScripts)
        if (scripts.exists(script))
            scripts.remove(script, PrivateFolder::OnFailure::Ignore);
}

void runShutDown(const SettingsFiles& files, const ConnectionBarContents& bar, const PrivateFolder* scripts)
{
    IniFile ini(files.settingsPath());
    ini.writeString("Form", "Databasename", trimText(bar.databaseText));
    ini.writeString("Form", "host", trimText(bar.hostText));
    if (scripts)
        removeLeftoverScripts(*scripts);
    writeHistoryFile(files.databaseListPath(), bar.databaseItems);
    writeHistoryFile(files.hostListPath(), bar.hostItems);
}

} // namespace dravik
