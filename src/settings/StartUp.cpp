#include "settings/StartUp.h"

#include "platform/Error.h"
#include "platform/IniFile.h"
#include "platform/TextFile.h"
#include "settings/HistoryFile.h"

#include <exception>

namespace dravik {

namespace {

// Loads one history file into its list when it exists, keeping the items in
// `read`. Returns whether it could be read; the error of one that could not
// goes to `firstError`.
bool loadHistoryFile(const std::string& path, const std::function<void(std::vector<std::string>)>& setItems,
    std::vector<std::string>& read, std::exception_ptr& firstError)
{
    if (!fileExists(path))
        return true;
    try {
        read = readHistoryFile(path);
    } catch (const EFOpenError&) {
        if (!firstError)
            firstError = std::current_exception();
        return false;
    }
    setItems(read);
    return true;
}

} // namespace

void runStartUp(const SettingsFiles& files, const ConnectionBarSetters& bar, HistoryAtStart& found)
{
    std::exception_ptr firstError;
    found.databaseListUnread
        = !loadHistoryFile(files.databaseListPath(), bar.setDatabaseItems, found.databaseItems, firstError);
    found.hostListUnread
        = !loadHistoryFile(files.hostListPath(), bar.setHostItems, found.hostItems, firstError);
    const IniFile ini(files.settingsPath());
    bar.setDatabaseText(ini.readString("Form", "Databasename", ""));
    bar.setHostText(ini.readString("Form", "host", ""));
    if (firstError)
        std::rethrow_exception(firstError);
}

} // namespace dravik
