#include "SettingsFiles.h"

#include "ExecutableFolder.h"

namespace dravik {

SettingsFiles SettingsFiles::ofExecutableFolder()
{
    return SettingsFiles(executableFolder());
}

} // namespace dravik
