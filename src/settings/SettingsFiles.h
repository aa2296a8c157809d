#pragma once

#include "packet/ExchangeFile.h"

#include <string>

namespace dravik {

// The files that keep the connection bar between runs, all in one folder (the
// settings folder of the program's folder rule, any folder in tests).
class SettingsFiles {
public:
    // folder ends with "/"; the names are appended to it with no other check.
    explicit SettingsFiles(std::string folder)
        : folder_(std::move(folder))
    {
    }

    const std::string& folder() const { return folder_; }
    std::string settingsPath() const { return folder_ + std::string(programsettings::kFileName); }
    std::string databaseListPath() const { return folder_ + "DBLIST"; }
    std::string hostListPath() const { return folder_ + "DBIPLIST"; }

private:
    std::string folder_;
};

} // namespace dravik
