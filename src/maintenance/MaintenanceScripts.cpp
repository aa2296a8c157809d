/*
 * Builds the gfix and gbak scripts that check, back up and restore a database. Each script is
 * paired with a launcher that calls it, and both are written into the private folder that stands
 * for drive C:. Every script opens with the lines that readBatchSteps turns into a move to the
 * tools' folder. Names and paths reach the command lines only through scriptValue.
 */
#include "maintenance/MaintenanceScripts.h"

#include "maintenance/ScriptNames.h"
#include "maintenance/ScriptValue.h"
#include "platform/ReplacingFile.h"
#include "platform/TextLines.h"

namespace dravik {

namespace {

// The first lines of every maintenance script: to drive C:, into the tools'
// folder, and a rule of 49 equals signs.
std::vector<std::string> scriptStart()
{
    return { "@c:", "@cd\\program Files\\Firebird\\FireBird_1_5\\bin", "@rem " + std::string(49, '=') };
}

std::vector<std::string> launcherCalling(std::string_view call)
{
    // The launcher goes to the root of C:, where the script is written, before naming it.
    return { "@c:", "@cd\\", std::string(call) };
}

MaintenanceFiles files(std::string_view scriptName, std::vector<std::string> lines, std::string_view call)
{
    std::vector<std::string> script = scriptStart();
    script.insert(script.end(), lines.begin(), lines.end());
    return { scriptName, std::move(script), launcherCalling(call) };
}

} // namespace

std::string toolsDatabaseName(std::string_view host, std::string_view path)
{
    // A local database is named by its path alone, a remote one as "srv:/db/a.fdb".
    if (host.empty())
        return std::string(path);
    return std::string(host) + ":" + std::string(path);
}

std::string backupTarget(std::string_view chosen)
{
    // Any name already containing ".gbk", even in the middle, is kept: "b.gbk.old" stays, while
    // "b" becomes "b.gbk".
    if (chosen.find(".gbk") != std::string_view::npos)
        return std::string(chosen);
    return std::string(chosen) + ".gbk";
}

MaintenanceFiles fixFiles(std::string_view database)
{
    const std::string r = scriptValue(database);
    return files(kFixScript,
        {
            "@rem gfix -user SYSDBA -v -full database.gdb",
            "@rem gfix -user SYSDBA -mend -full -ignore database.gdb",
            "@gfix -user SYSDBA -validate -full " + r,
            "@gfix -user SYSDBA -mend -full -ignore " + r,
        },
        "@Fix.bat ");
}

MaintenanceFiles backupFiles(std::string_view database, std::string_view target)
{
    const std::string r = scriptValue(database);
    const std::string t = scriptValue(target);
    return files(kBackupScript, { "@gbak -user SYSDBA -g -b -z -v " + r + " " + t }, "@Backup.bat");
}

MaintenanceFiles restoreFiles(std::string_view backupFile, std::string_view database)
{
    const std::string s = scriptValue(backupFile);
    const std::string r = scriptValue(database);
    return files(kRestoreScript, { "@gbak -user SYSDBA -c -v -z -r " + s + " " + r, "@gfix -v -full " + r },
        "@Restore.bat");
}

void writeMaintenanceFiles(const PrivateFolder& drive, const MaintenanceFiles& files)
{
    // Each file is replaced whole with private mode, the script first and its launcher last.
    replaceFile(drive.map(files.scriptName), joinLines(files.scriptLines), kPrivateFileMode);
    replaceFile(drive.map(kLauncher), joinLines(files.launcherLines), kPrivateFileMode);
}

} // namespace dravik
