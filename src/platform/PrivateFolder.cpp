/*
 * Maps names of the form c:\X onto files in one folder owned by a given user. The constructor
 * creates the folder with mode 0700, or accepts an existing one once checkFolder has passed it,
 * and then stores the path with one trailing slash. map() first checks the name with plainName and
 * then looks for an existing entry with the same name in any case. exists() and remove() both act
 * on the path that map() gives.
 */
#include "platform/PrivateFolder.h"

#include "platform/TextRules.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <memory>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace dravik {

namespace {

std::string reason(int error)
{
    return std::strerror(error);
}

std::string_view plainName(std::string_view windowsName)
{
    // The size test needs at least one character after "c:\", so "c:\" alone is refused.
    if (windowsName.size() < 4 || !equalsIgnoringCase(windowsName.substr(0, 3), "c:\\"))
        throw std::invalid_argument("not a name on drive C: " + std::string(windowsName));
    const std::string_view name = windowsName.substr(3);
    // Refusing dots, separators and NUL keeps the result a single entry directly inside the
    // folder.
    if (name == "." || name == ".." || name.find_first_of("\\/") != std::string_view::npos
        || name.find('\0') != std::string_view::npos)
        throw std::invalid_argument("not a plain file name: " + std::string(windowsName));
    return name;
}

void checkFolder(const std::string& path, uid_t owner)
{
    struct stat st { };
    // lstat is used so that a symbolic link is judged as a link and not by what it leads to.
    if (::lstat(path.c_str(), &st) != 0)
        throw EPrivateFolderError("Cannot use the folder \"" + path + "\". " + reason(errno));
    if (S_ISLNK(st.st_mode))
        throw EPrivateFolderError("The folder \"" + path + "\" is a symbolic link; it is not used.");
    if (!S_ISDIR(st.st_mode))
        throw EPrivateFolderError("\"" + path + "\" is not a folder; it is not used.");
    if (st.st_uid != owner)
        throw EPrivateFolderError("The folder \"" + path + "\" belongs to another user; it is not used.");
    // Only the permission bits count, so an own folder with mode 0755 is narrowed to 0700.
    if ((st.st_mode & 07777) != 0700 && ::chmod(path.c_str(), 0700) != 0)
        throw EPrivateFolderError("Cannot protect the folder \"" + path + "\". " + reason(errno));
}

} // namespace

PrivateFolder::PrivateFolder(std::string path, uid_t owner)
    : path_(std::move(path))
{
    // Trimming makes "/a/b//" into "/a/b" before mkdir and lstat, while "/" stays as it is.
    while (path_.size() > 1 && path_.back() == '/')
        path_.pop_back();
    if (::mkdir(path_.c_str(), 0700) == 0) {
        // mkdir applies the umask; the folder must be usable by its owner.
        if (::chmod(path_.c_str(), 0700) != 0)
            throw EPrivateFolderError("Cannot protect the folder \"" + path_ + "\". " + reason(errno));
    } else if (errno != EEXIST) {
        throw EPrivateFolderError("Cannot create the folder \"" + path_ + "\". " + reason(errno));
    }
    // The check also runs after a successful mkdir, so a folder made here still has its type and
    // owner confirmed.
    checkFolder(path_, owner);
    path_ += '/';
}

std::string PrivateFolder::defaultPath()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    struct stat st { };
    // The variable is used only when it is absolute and names a folder; otherwise the name carries
    // the effective uid, for example "/tmp/dravik-1000".
    if (runtime && runtime[0] == '/' && ::stat(runtime, &st) == 0 && S_ISDIR(st.st_mode))
        return std::string(runtime) + "/dravik";
    return "/tmp/dravik-" + std::to_string(::geteuid());
}

PrivateFolder PrivateFolder::forCurrentUser()
{
    return PrivateFolder(defaultPath(), ::geteuid());
}

std::string PrivateFolder::map(std::string_view windowsName) const
{
    const std::string_view name = plainName(windowsName);
    struct DirCloser {
        void operator()(DIR* d) const noexcept { ::closedir(d); }
    };
    const std::unique_ptr<DIR, DirCloser> dir(::opendir(path_.c_str()));
    if (dir) {
        std::string exact;
        std::string other;
        // An exact match wins over any case-blind one, and among the others the first that readdir
        // returns is kept. For "c:\A.BAT" with the entries "a.bat" and "A.BAT", the result is
        // "A.BAT".
        while (const dirent* entry = ::readdir(dir.get())) {
            const std::string_view entryName = entry->d_name;
            if (entryName == name)
                exact = entryName;
            else if (other.empty() && equalsIgnoringCase(entryName, name))
                other = entryName;
        }
        if (exact.empty() && !other.empty())
            return path_ + other;
    }
    // With no matching entry, or a folder that cannot be opened, the name is used as it was given.
    return path_ + std::string(name);
}

bool PrivateFolder::exists(std::string_view windowsName) const
{
    struct stat st { };
    // lstat means that a symbolic link counts as present even when its target is missing.
    return ::lstat(map(windowsName).c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool PrivateFolder::remove(std::string_view windowsName, OnFailure onFailure) const
{
    const std::string file = map(windowsName);
    // A file that is already gone counts as removed.
    if (::unlink(file.c_str()) == 0 || errno == ENOENT)
        return true;
    if (onFailure == OnFailure::Throw)
        throw EPrivateFolderError("Cannot delete \"" + file + "\". " + reason(errno));
    return false;
}

} // namespace dravik
