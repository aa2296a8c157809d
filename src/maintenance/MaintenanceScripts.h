#pragma once

#include "platform/PrivateFolder.h"

#include <string>
#include <string_view>
#include <vector>

namespace dravik {

// What one maintenance command writes on drive C:: its script, then the
// launcher "c:\go.bat" that calls it. Lines are bytes in the system code page.
// The scripts carry no password: the batch runner hands it to the tools
// through their environment.
struct MaintenanceFiles {
    std::string_view scriptName;
    std::vector<std::string> scriptLines;
    std::vector<std::string> launcherLines;
};

// The database as the tools are to reach it: the server address, ":" and the
// path, joined as they stand; the bare path (the local engine) when the
// address is empty.
std::string toolsDatabaseName(std::string_view host, std::string_view path);

// The backup file for a chosen name: the name itself when it contains ".gbk"
// anywhere (case matters), else the name followed by ".gbk".
std::string backupTarget(std::string_view chosen);

// The builders take the database name of toolsDatabaseName, the backup target
// and the backup file as chosen. Each value is written as scriptValue writes it:
// one it refuses raises EScriptValueError, before anything is built.
MaintenanceFiles fixFiles(std::string_view database);
MaintenanceFiles backupFiles(std::string_view database, std::string_view target);
MaintenanceFiles restoreFiles(std::string_view backupFile, std::string_view database);

// Writes the script and then the launcher, each line followed by CR LF.
// A file that cannot be created raises EFCreateError "Cannot create file "%s".
// %s"; a failed script leaves the launcher unwritten.
void writeMaintenanceFiles(const PrivateFolder& drive, const MaintenanceFiles& files);

} // namespace dravik
