#include "platform/ProgramFolders.h"

#include "platform/PrivateFolder.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dravik {

namespace {

bool isAbsolute(const char* path)
{
    return path && path[0] == '/';
}

std::string homeFolder()
{
    if (const char* home = std::getenv("HOME"); isAbsolute(home))
        return home;
    const passwd* entry = ::getpwuid(::geteuid());
    return entry && isAbsolute(entry->pw_dir) ? entry->pw_dir : "/";
}

std::string withoutTrailingSlashes(std::string path)
{
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

// A base folder named by an XDG variable; one that is unset or relative is
// ignored, as the base-directory rules say.
std::string baseFolder(const char* variable, const char* underHome)
{
    if (const char* value = std::getenv(variable); isAbsolute(value))
        return withoutTrailingSlashes(value);
    std::string home = homeFolder();
    if (home.back() != '/')
        home += '/';
    return home + underHome;
}

// The missing folders above `folder`, made for the owner alone as new base
// folders should be; existing ones are not touched.
void makeParents(const std::string& folder)
{
    const std::string path = withoutTrailingSlashes(folder);
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1))
        if (::mkdir(path.substr(0, slash).c_str(), 0700) != 0 && errno != EEXIST)
            return; // PrivateFolder names the failure
}

} // namespace

bool canWriteInFolder(const std::string& folder)
{
    // The effective user's rights, as a file creation would meet them.
    return ::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

ProgramFolders ProgramFolders::choose(const std::string& programFolder)
{
    if (canWriteInFolder(programFolder))
        return { programFolder, programFolder, true };
    return { baseFolder("XDG_CONFIG_HOME", ".config") + "/dravik/",
        baseFolder("XDG_CACHE_HOME", ".cache") + "/dravik/", false };
}

void ProgramFolders::prepare() const
{
    if (inProgramFolder)
        return;
    for (const std::string* folder : { &settings, &exchange }) {
        makeParents(*folder);
        PrivateFolder(*folder, ::geteuid());
    }
}

} // namespace dravik
