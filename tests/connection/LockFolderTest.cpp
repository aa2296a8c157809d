/*
 * Tests usePrivateFirebirdLockFolder, which creates a folder named firebird under the given
 * folder, makes both folders mode 0700 and puts the path in FIREBIRD_LOCK. Each test first sets or
 * clears that variable, because the process environment lasts across tests and a value left by one
 * would be kept by the next. A value already present wins and nothing is created. A path blocked
 * by a plain file throws EPrivateFolderError and leaves the variable unset. The last test checks
 * that connecting through a server never sets the variable.
 */
#include "TestConnection.h"
#include "connection/SqlConnection.h"
#include "connection/firebird/FirebirdLockFolder.h"
#include "platform/PrivateFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace dravik {
namespace {

TEST(FirebirdLockFolder, IsFirebirdInTheGivenPrivateFolderBothMadePrivate)
{
    ::unsetenv("FIREBIRD_LOCK");
    const test::ScratchFolder scratch;
    const std::string drive = scratch / "drive";
    const std::string folder = usePrivateFirebirdLockFolder(drive);
    EXPECT_EQ(folder, drive + "/firebird");
    const char* lock = std::getenv("FIREBIRD_LOCK");
    ASSERT_NE(lock, nullptr);
    EXPECT_EQ(std::string(lock), folder);
    for (const std::string& made : { drive, folder }) {
        struct stat st { };
        ASSERT_EQ(::stat(made.c_str(), &st), 0) << made;
        EXPECT_TRUE(S_ISDIR(st.st_mode)) << made;
        // Only the permission bits are compared, so 0700 means that no one but the owner can enter
        // either level.
        EXPECT_EQ(st.st_mode & 0777, 0700u) << made;
    }
}

TEST(FirebirdLockFolder, AFolderAlreadyChosenIsKept)
{
    ::setenv("FIREBIRD_LOCK", "/tmp/chosen", 1);
    const test::ScratchFolder scratch;
    EXPECT_EQ(usePrivateFirebirdLockFolder(scratch / "drive"), "/tmp/chosen");
    EXPECT_STREQ(std::getenv("FIREBIRD_LOCK"), "/tmp/chosen");
    // Keeping the existing choice also means that the drive folder is never created.
    EXPECT_FALSE(std::filesystem::exists(scratch / "drive"));
}

TEST(FirebirdLockFolder, AnUnusablePrivateFolderIsRefusedAndNothingIsChosen)
{
    ::unsetenv("FIREBIRD_LOCK");
    const test::ScratchFolder scratch;
    // A regular file at the path makes creating the folder fail.
    std::ofstream(scratch / "drive") << "a file where the folder should be";
    EXPECT_THROW(usePrivateFirebirdLockFolder(scratch / "drive"), EPrivateFolderError);
    std::filesystem::remove(scratch / "drive");
    std::filesystem::create_directory(scratch / "drive");
    // The same failure one level down, this time under a real drive folder.
    std::ofstream(scratch / "drive/firebird") << "a file where the lock folder should be";
    EXPECT_THROW(usePrivateFirebirdLockFolder(scratch / "drive"), EPrivateFolderError);
    // Neither failed call sets the variable.
    EXPECT_EQ(std::getenv("FIREBIRD_LOCK"), nullptr);
}

// The lock folder serves only the embedded engine and is the program's choice:
// loading the client chooses none, and a connection through a server opens
// without one.
TEST(FirebirdLockFolder, LoadingTheClientChoosesNoneAndServersStillOpen)
{
    const test::TestDatabase database;
    ::unsetenv("FIREBIRD_LOCK");
    SqlConnection connection;
    test::connectTo(connection, database);
    EXPECT_TRUE(connection.isOpen());
    EXPECT_EQ(std::getenv("FIREBIRD_LOCK"), nullptr);
}

} // namespace
} // namespace dravik
