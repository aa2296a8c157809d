#pragma once

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>

namespace dravik {

// True when a file (not a folder) of that name exists.
bool fileExists(const std::string& path);

// The bytes of the file up to its first NUL byte, at most maxBytes of them.
// Failure to open or read: EFOpenError "Cannot open file "<path>". <reason>".
std::string readTextUntilNul(
    const std::string& path, std::size_t maxBytes = std::numeric_limits<std::size_t>::max());

// Creates the file, or truncates an existing one, and writes the bytes as they
// are. Failure: EFCreateError "Cannot create file "<path>". <reason>".
void writeWholeFile(const std::string& path, std::string_view bytes);

} // namespace dravik
