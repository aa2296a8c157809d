/*
 * Looks for the folder that holds both gfix and gbak as executable regular files. candidates
 * splits a PATH value at ":", keeps only the absolute entries in their order and appends two fixed
 * folders. findToolsFolder returns the first that holds both tools, ending in "/".
 */
#include "maintenance/ToolsFolder.h"

#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace dravik {

namespace {

bool isProgram(const std::string& path)
{
    struct stat st { };
    // A folder, or a file that the runner may not execute, of the same name does not count as a
    // tool.
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

bool holdsTools(std::string folder)
{
    // folder is never empty here, because candidates keeps only entries that start with "/".
    if (folder.back() != '/')
        folder += '/';
    return isProgram(folder + "gfix") && isProgram(folder + "gbak");
}

std::vector<std::string> candidates(std::string_view pathVariable)
{
    std::vector<std::string> folders;
    std::size_t start = 0;
    // "<=" lets the entry after the last ":" be read as well; an empty PATH yields one empty
    // entry, which is dropped.
    while (start <= pathVariable.size()) {
        std::size_t end = pathVariable.find(':', start);
        if (end == std::string_view::npos)
            end = pathVariable.size();
        const std::string_view folder = pathVariable.substr(start, end - start);
        // A relative entry would depend on the runner's own working folder.
        if (!folder.empty() && folder.front() == '/')
            folders.emplace_back(folder);
        start = end + 1;
    }
    folders.emplace_back("/usr/bin");
    folders.emplace_back("/opt/firebird/bin");
    return folders;
}

} // namespace

std::string findToolsFolder(std::string_view pathVariable)
{
    for (std::string folder : candidates(pathVariable))
        if (holdsTools(folder))
            return folder.back() == '/' ? folder : folder + '/';
    return {};
}

} // namespace dravik
