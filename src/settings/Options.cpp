#include "settings/Options.h"

#include "packet/ExchangeFile.h"
#include "platform/IniFile.h"

namespace dravik {

Options readOptions(const SettingsFiles& files)
{
    const IniFile ini(files.settingsPath());
    return Options {
        ini.readString(programsettings::kOptionsSection, programsettings::kCodePageKey, ""),
        ini.readString("Options", "WindowsPassword", "quillfern"),
        ini.readString("Options", "LinuxPassword", "tidewalk"),
    };
}

} // namespace dravik
