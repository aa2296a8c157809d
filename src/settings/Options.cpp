/*
 * Reads the administrator's "Options" section of the settings file into an Options value. A
 * missing key takes its built-in default, and a memory limit that is not a plain decimal number
 * becomes 0.
 */
#include "settings/Options.h"

#include "packet/ExchangeFile.h"
#include "platform/IniFile.h"

#include <charconv>

namespace dravik {

namespace {

std::size_t megabytes(const std::string& text)
{
    std::size_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must parse as an unsigned decimal below 2^40: "512" gives 512, while "",
    // "12MB", "+5" or "-1" give 0.
    return error == std::errc() && end == text.data() + text.size() && value < (std::size_t { 1 } << 40) ? value : 0;
}

} // namespace

Options readOptions(const SettingsFiles& files)
{
    const IniFile ini(files.settingsPath());
    return Options {
        ini.readString(programsettings::kOptionsSection, programsettings::kCodePageKey, ""),
        ini.readString("Options", "WindowsPassword", "quillfern"),
        ini.readString("Options", "LinuxPassword", "tidewalk"),
        megabytes(ini.readString("Options", "LoadMemoryLimit", "")),
    };
}

} // namespace dravik
