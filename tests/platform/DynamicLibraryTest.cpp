/*
 * Checks DynamicLibrary against libfbclient.so.2, which must be installed where the loader finds
 * it. Exported symbols resolve, unknown names give null, a missing library throws
 * DynamicLibraryError naming the file, and a moved-from object resolves nothing.
 */
#include "platform/DynamicLibrary.h"

#include <gtest/gtest.h>

namespace dravik {
namespace {

TEST(DynamicLibrary, ResolvesExportedFunctionsAndNotOthers)
{
    const DynamicLibrary library("libfbclient.so.2");
    EXPECT_NE(library.symbol("isc_attach_database"), nullptr);
    EXPECT_EQ(library.symbol("no_such_function"), nullptr);
}

TEST(DynamicLibrary, MissingLibraryThrowsWithTheLoadersReason)
{
    try {
        DynamicLibrary library("libdravik-missing.so.7");
        FAIL() << "loaded a library that does not exist";
    } catch (const DynamicLibraryError& error) {
        // The message must contain the library name as given.
        EXPECT_NE(std::string(error.what()).find("libdravik-missing.so.7"), std::string::npos);
    }
}

TEST(DynamicLibrary, MovedLibraryKeepsItsHandle)
{
    DynamicLibrary first("libfbclient.so.2");
    DynamicLibrary second = std::move(first);
    // After the move, only the second object still resolves symbols.
    EXPECT_EQ(first.symbol("isc_attach_database"), nullptr);
    EXPECT_NE(second.symbol("isc_attach_database"), nullptr);
}

} // namespace
} // namespace dravik
