#pragma once

#include "platform/Error.h"

#include <string>
#include <string_view>
#include <sys/types.h>

namespace dravik {

// The private folder could not be made or is not safe to use.
class EPrivateFolderError : public Error {
public:
    using Error::Error;
};

// The user's own folder that stands in for the root of drive C:, where the
// batch scripts are written. A Windows name "c:\X" names the file X in it;
// names match without regard to case, as on Windows.
class PrivateFolder {
public:
    // Uses the folder as it is, creating it with mode 0700 when it is missing.
    // Refused when it is a symbolic link, not a folder, or owned by another
    // user than `owner`; an own folder open to others is narrowed to 0700.
    explicit PrivateFolder(std::string path, uid_t owner);

    // "$XDG_RUNTIME_DIR/dravik" when that variable names an existing absolute
    // folder, else "/tmp/dravik-<uid>"; owned by the effective user.
    static PrivateFolder forCurrentUser();
    static std::string defaultPath();

    // The folder, ending with "/".
    const std::string& path() const { return path_; }

    // The file that "c:\X" names: an existing file whose name equals X without
    // regard to case, else X in the folder. std::invalid_argument when the
    // name is not "c:\" (any case) followed by a plain file name.
    std::string map(std::string_view windowsName) const;

    bool exists(std::string_view windowsName) const;

    enum class OnFailure { Ignore, Throw };
    // Deletes the file if it exists; true when it is gone afterwards.
    // With OnFailure::Throw a failure raises EPrivateFolderError.
    bool remove(std::string_view windowsName, OnFailure onFailure) const;

private:
    std::string path_;
};

} // namespace dravik
