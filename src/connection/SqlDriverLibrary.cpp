/*
 * Looks up the compiled-in drivers by library name without regard to case, then hands out a
 * driver's entry point by its exact entry name.
 */
#include "connection/SqlDriverLibrary.h"

#include "connection/firebird/FirebirdDriver.h"
#include "platform/TextRules.h"

#include <array>

namespace dravik {

namespace {

// One driver is registered: library name, entry name and the entry function.
constexpr std::array kLibraries {
    SqlDriverLibrary { "sqldrvfb.dll", "getSQLDriverFB", &getSQLDriverFB },
};

} // namespace

const SqlDriverLibrary* SqlDriverLibrary::find(std::string_view name)
{
    for (const auto& library : kLibraries)
        if (equalsIgnoringCase(library.libraryName, name))
            return &library;
    return nullptr;
}

SqlDriverEntry SqlDriverLibrary::entry(std::string_view name) const
{
    // A wrong entry name gives nullptr even when the library was found.
    return name == entryName ? entryPoint : nullptr;
}

} // namespace dravik
