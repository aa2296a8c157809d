/*
 * Builds the set of settings files for the folder of the running executable.
 */
#include "settings/SettingsFiles.h"

#include "platform/ExecutableFolder.h"

namespace dravik {

SettingsFiles SettingsFiles::ofExecutableFolder()
{
    return SettingsFiles(executableFolder());
}

} // namespace dravik
