#pragma once

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>

namespace dravik {

// True when a file (not a folder) of that name exists.
bool fileExists(const std::string& path);

// The bytes of the file up to its first NUL byte, at most maxBytes of them.
// Failure to open or read, or a name that is not a regular file: EFOpenError
// "Cannot open file "<path>". <reason>". Never waits on a pipe or device.
std::string readTextUntilNul(
    const std::string& path, std::size_t maxBytes = std::numeric_limits<std::size_t>::max());

} // namespace dravik
