#include "settings/StartUp.h"

#include "platform/Error.h"
#include "platform/IniFile.h"
#include "platform/TextFile.h"
#include "settings/HistoryFile.h"

#include <exception>

namespace dravik {

namespace {

// Loads one history file into its list when it exists. Returns whether it
// could be read; the error of one that could not goes to `firstError`.
bool loadHistoryFile(const std::string& path, const std::function<void(std::vector<std::string>)>& setItems,
    std::exception_ptr& firstError)
{
    if (!fileExists(path))
        return true;
    std::vector<std::string> items;
    try {
        items = readHistoryFile(path);
    } catch (const EFOpenError&) {
        if (!firstError)
            firstError = std::current_exception();
        return false;
    }
    setItems(std::move(items));
    return true;
}

} // namespace

void runStartUp(const SettingsFiles& files, const ConnectionBarSetters& bar, UnreadHistoryFiles& unread)
{
    std::exception_ptr firstError;
    unread.databaseList = !loadHistoryFile(files.databaseListPath(), bar.setDatabaseItems, firstError);
    unread.hostList = !loadHistoryFile(files.hostListPath(), bar.setHostItems, firstError);
    const IniFile ini(files.settingsPath());
    bar.setDatabaseText(ini.readString("Form", "Databasename", ""));
    bar.setHostText(ini.readString("Form", "host", ""));
    if (firstError)
        std::rethrow_exception(firstError);
}

} // namespace dravik
