#include "connection/ConnectParameters.h"
#include "platform/PrivateFolder.h"
#include "connection/SqlConnection.h"
#include "connection/SqlError.h"
#include "TestConnection.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>

namespace dravik {
namespace {

// Its own program: the client library must not have been called before.
TEST(FirebirdLockFolder, IsSetToThePrivateFolderBeforeTheClientsFirstCall)
{
    ::unsetenv("FIREBIRD_LOCK");
    SqlConnection connection;
    applyConnectParameters(
        connection.params(), remoteDatabaseName("", "/nonexistent/dravik/X.FDB"), "quillfern");
    EXPECT_THROW(connection.open(), ESqlError);
    const char* lock = std::getenv("FIREBIRD_LOCK");
    ASSERT_NE(lock, nullptr);
    EXPECT_EQ(std::string(lock), PrivateFolder::forCurrentUser().path() + "firebird");
}

TEST(FirebirdLockFolder, AFolderAlreadyChosenIsKept)
{
    ::setenv("FIREBIRD_LOCK", "/tmp/chosen", 1);
    SqlConnection connection;
    applyConnectParameters(
        connection.params(), remoteDatabaseName("", "/nonexistent/dravik/X.FDB"), "quillfern");
    EXPECT_THROW(connection.open(), ESqlError);
    EXPECT_STREQ(std::getenv("FIREBIRD_LOCK"), "/tmp/chosen");
}

// The lock folder serves only the embedded engine: a private folder that
// cannot be used must not stop a connection through a server.
TEST(FirebirdLockFolder, AnUnusablePrivateFolderIsLeftAloneAndServersStillOpen)
{
    const test::TestDatabase database;
    ::unsetenv("FIREBIRD_LOCK");
    const test::ScratchFolder runtime;
    std::ofstream(runtime / "dravik") << "a file where the folder should be";
    ::setenv("XDG_RUNTIME_DIR", runtime.path().c_str(), 1);
    ASSERT_THROW(PrivateFolder::forCurrentUser(), EPrivateFolderError);

    SqlConnection connection;
    test::connectTo(connection, database);
    EXPECT_TRUE(connection.isOpen());
    EXPECT_EQ(std::getenv("FIREBIRD_LOCK"), nullptr);
}

} // namespace
} // namespace dravik
