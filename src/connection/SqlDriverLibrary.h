#pragma once

#include "connection/SqlDriver.h"

#include <string_view>

namespace dravik {

// A driver library. The drivers are compiled in, each registered under the
// library and entry point names a connection is set up with; no library file
// is loaded for them.
class SqlDriverLibrary {
public:
    // The library registered under `name`, matched without regard to case as
    // library file names are on the systems those names come from; nullptr
    // when there is none.
    static const SqlDriverLibrary* find(std::string_view name);

    // The entry point of that name (matched exactly), or nullptr.
    SqlDriverEntry entry(std::string_view name) const;

    std::string_view libraryName;
    std::string_view entryName;
    SqlDriverEntry entryPoint;
};

} // namespace dravik
