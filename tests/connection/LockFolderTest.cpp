#include "ConnectParameters.h"
#include "PrivateFolder.h"
#include "SqlConnection.h"
#include "SqlError.h"

#include <cstdlib>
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

} // namespace
} // namespace dravik
