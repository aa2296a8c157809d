/*
 * Finds the folder of the running program by resolving /proc/self/exe and cutting the path after
 * its last slash.
 */
#include "platform/ExecutableFolder.h"

#include <climits>
#include <system_error>
#include <unistd.h>

namespace dravik {

std::string folderOf(const std::string& executablePath)
{
    const auto slash = executablePath.rfind('/');
    return slash == std::string::npos ? std::string() : executablePath.substr(0, slash + 1);
}

std::string executableFolder()
{
    char buffer[PATH_MAX];
    // readlink does not add a terminator, so the string is built from the length it returns.
    const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer);
    if (n < 0)
        throw std::system_error(errno, std::generic_category(), "/proc/self/exe");
    return folderOf(std::string(buffer, static_cast<size_t>(n)));
}

} // namespace dravik
