#pragma once

#include <string>
#include <string_view>

namespace dravik {

// The folder that holds both Firebird tools, gfix and gbak, as executable
// files: the first of the folders of `pathVariable` (a PATH value), then
// "/usr/bin", then "/opt/firebird/bin". Ends with "/"; empty when none does.
std::string findToolsFolder(std::string_view pathVariable);

} // namespace dravik
