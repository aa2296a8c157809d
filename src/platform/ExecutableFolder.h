#pragma once

#include <string>

namespace dravik {

// Folder of the running executable, ending with "/".
std::string executableFolder();

// The folder part of an executable path, cut after its last "/", so that it
// keeps the separator; empty when the path has none.
std::string folderOf(const std::string& executablePath);

} // namespace dravik
