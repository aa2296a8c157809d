#pragma once

#include "platform/UniqueFd.h"

#include <string>

namespace dravik {

// Why a name cannot be read or written as a file ("It is a named pipe, not a
// regular file"); empty when it is a regular file or nothing is there. A
// symbolic link is judged by what it leads to when `followLink`, else it is
// fine: a write replaces the link itself.
std::string notRegularReason(const std::string& path, bool followLink);

// Opens a regular file (or a link to one) for reading without ever waiting on
// it: a folder, named pipe, device or socket is refused, and the open itself
// cannot block. Failure: EFOpenError "Cannot open file "<path>". <reason>".
UniqueFd openRegularFile(const std::string& path);

// The same, but nothing at the name gives an empty UniqueFd instead.
UniqueFd openRegularFileIfThere(const std::string& path);

} // namespace dravik
