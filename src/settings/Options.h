#pragma once

#include "settings/SettingsFiles.h"

#include <string>

namespace dravik {

// Section "Options" of "dravik.ini": set by the administrator, never written
// by the program.
struct Options {
    std::string codePage; // "CodePage": empty means the locale's code set
    std::string windowsPassword; // "WindowsPassword", default "quillfern"
    std::string linuxPassword; // "LinuxPassword", default "tidewalk"

    // The SYSDBA password of a Mode item: 0 "Windows", 1 "Linux".
    const std::string& adminPassword(int modeIndex) const
    {
        return modeIndex == 1 ? linuxPassword : windowsPassword;
    }
};

// A missing file or key gives the default.
Options readOptions(const SettingsFiles& files);

} // namespace dravik
