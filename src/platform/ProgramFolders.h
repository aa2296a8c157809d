#pragma once

#include <string>

namespace dravik {

// Where the program and its report-preview library keep their files. One rule
// for both, so the library finds what the program wrote: the program's own
// folder when the user can write there (a build tree, a copy in the user's own
// folder); otherwise, as for an installed program, folders of the user's own.
struct ProgramFolders {
    // "dravik.ini", "DBLIST", "DBIPLIST" and the layouts "rtm/"; ends with "/".
    std::string settings;
    // The Print exchange files "rpttemp.ini" and "temp.cds"; ends with "/".
    std::string exchange;

    // `programFolder` ends with "/". The user's folders are
    // "$XDG_CONFIG_HOME/dravik/" (default "~/.config/dravik/") and
    // "$XDG_CACHE_HOME/dravik/" (default "~/.cache/dravik/"): the exchange
    // files hold whole results, too large for the runtime folder's memory.
    // Nothing is created here.
    static ProgramFolders choose(const std::string& programFolder);

    // Both are the program's folder.
    bool inProgramFolder = false;

    // Creates the user's folders for the owner alone (0700, their missing
    // parents too) and narrows ones open to others; the program's folder is
    // left as it is. EPrivateFolderError when a folder cannot be made or is not
    // safe to use (a symbolic link, another user's).
    void prepare() const;
};

// True when the effective user may create files in the folder.
bool canWriteInFolder(const std::string& folder);

} // namespace dravik
