#pragma once

#include <string>

namespace dravik {

// The files that keep the connection bar between runs, all in one folder (the
// executable folder in the program, any folder in tests).
class SettingsFiles {
public:
    // folder ends with "/"; the names are appended to it with no other check.
    explicit SettingsFiles(std::string folder)
        : folder_(std::move(folder))
    {
    }

    // The files of the running program's executable folder.
    static SettingsFiles ofExecutableFolder();

    const std::string& folder() const { return folder_; }
    std::string settingsPath() const { return folder_ + "dravik.ini"; }
    std::string databaseListPath() const { return folder_ + "DBLIST"; }
    std::string hostListPath() const { return folder_ + "DBIPLIST"; }

private:
    std::string folder_;
};

} // namespace dravik
