#pragma once

#include "settings/SettingsFiles.h"

#include <cstddef>
#include <string>

namespace dravik {

// Section "Options" of "dravik.ini": set by the administrator, never written
// by the program.
struct Options {
    std::string codePage; // "CodePage": empty means the locale's code set
    std::string windowsPassword; // "WindowsPassword", default "quillfern"
    std::string linuxPassword; // "LinuxPassword", default "tidewalk"
    // "LoadMemoryLimit": the megabytes a result set's rows may take; 0 (the
    // default, also for a value that is no positive number) leaves it to the
    // program: half the machine's memory.
    std::size_t loadMemoryLimitMB = 0;

    // The SYSDBA password of a Mode item: 0 "Windows", 1 "Linux".
    const std::string& adminPassword(int modeIndex) const
    {
        return modeIndex == 1 ? linuxPassword : windowsPassword;
    }
};

// A missing file or key gives the default.
Options readOptions(const SettingsFiles& files);

} // namespace dravik
