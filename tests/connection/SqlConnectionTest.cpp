/*
 * Integration tests of SqlConnection against a Firebird test server and the embedded engine. They
 * cover opening through a server or on a local file, trimming of names, and the error texts for a
 * wrong password, unreachable databases, missing libraries and incomplete settings. They also
 * cover how closing affects queries. The fixture owns a fresh TestDatabase and a connection, and
 * it counts calls of the after-connect event in afterConnect_. Most failure cases also check that
 * the connection stays closed and that the next connect with good values opens it.
 */
#include "connection/SqlConnection.h"
#include "TestConnection.h"
#include "TestDatabase.h"
#include "connection/ConnectValues.h"
#include "connection/LoginRefusal.h"
#include "connection/SqlError.h"
#include "connection/SqlQuery.h"
#include "connection/firebird/FirebirdLockFolder.h"
#include "platform/PrivateFolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <utility>

namespace dravik {
namespace {

using test::TestDatabase;
using test::testServerHost;
using test::testServerPassword;

// The ESqlError that `action` throws; one with no message when it throws none.
template <typename Action> ESqlError sqlErrorFrom(Action&& action)
{
    // Only ESqlError is caught; any other exception passes on to the test.
    try {
        action();
    } catch (const ESqlError& error) {
        return error;
    }
    return ESqlError("");
}

// The message of the ESqlError that `action` throws, or "" when none.
template <typename Action> std::string sqlErrorOf(Action&& action)
{
    // what() is turned into a std::string before the temporary error ends with the full
    // expression.
    return sqlErrorFrom(std::forward<Action>(action)).what();
}

// How the session reached the server: "TCPv4" through it, empty embedded.
std::string protocolOf(SqlConnection& connection)
{
    // CURRENT_CONNECTION picks this session's row out of MON$ATTACHMENTS, so the one row read
    // describes this connection.
    SqlQuery query(connection);
    query.setText(
        "SELECT MON$REMOTE_PROTOCOL FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = CURRENT_CONNECTION");
    query.open();
    return std::string(query.row().asBytes(0));
}

class SqlConnectionTest : public ::testing::Test {
protected:
    // Writes the database name and password into the connection's parameters, then opens. Tests
    // that need other parameter values call the two steps themselves.
    void connect(const std::string& remoteName, const std::string& password)
    {
        applyConnectValues(connection_.params(), remoteName, password);
        connection_.open();
    }

    TestDatabase database_;
    SqlConnection connection_;
    // Counts calls of the after-connect event, for the tests that install a counter.
    int afterConnect_ = 0;
};

TEST_F(SqlConnectionTest, ConnectsThroughTheServerAndRunsTheEventOncePerOpen)
{
    connection_.setAfterConnect([this] { ++afterConnect_; });
    connect(database_.remoteName(), testServerPassword());
    EXPECT_TRUE(connection_.isOpen());
    EXPECT_EQ(afterConnect_, 1);
    EXPECT_EQ(protocolOf(connection_), "TCPv4");
    EXPECT_EQ(connection_.quoteCharacter(), "\"");
    EXPECT_TRUE(connection_.supportsTransactions());

    connection_.open();
    EXPECT_EQ(afterConnect_, 1) << "opening an open connection does nothing";
    connection_.close();
    EXPECT_FALSE(connection_.isOpen());
    // A second close raises no error. The reopen that follows fires the event again, so the count
    // becomes 2.
    connection_.close();
    connection_.open();
    EXPECT_EQ(afterConnect_, 2);
}

TEST_F(SqlConnectionTest, AnEmptyServerAddressOpensTheFileThroughTheEmbeddedEngine)
{
    // With an empty host, the name opens the file through the embedded engine, which protocolOf
    // reports as an empty protocol.
    connect(remoteDatabaseName("", database_.path()), testServerPassword());
    EXPECT_EQ(protocolOf(connection_), "");
    // The engine's lock files lie in the private folder, not in the server's.
    const std::string lockFolder = usePrivateFirebirdLockFolder(PrivateFolder::defaultPath());
    bool hasLockFile = false;
    for (const auto& entry : std::filesystem::directory_iterator(lockFolder))
        hasLockFile |= entry.path().filename().string().starts_with("fb_lock_");
    EXPECT_TRUE(hasLockFile) << lockFolder;
}

TEST_F(SqlConnectionTest, TheDatabaseNameIsTrimmedAtItsEndsOnly)
{
    // The open succeeds only if the spaces, tab and CR LF at both ends are removed and the name
    // between them is left alone.
    connect(" \t" + database_.remoteName() + " \r\n", testServerPassword());
    EXPECT_TRUE(connection_.isOpen());
}

TEST_F(SqlConnectionTest, WrongPasswordLeavesItClosedAndTheNextConnectWorks)
{
    connection_.setAfterConnect([this] { ++afterConnect_; });
    const ESqlError error = sqlErrorFrom([&] { connect(database_.remoteName(), "wrong"); });
    const std::string message = error.what();
    EXPECT_TRUE(refusedTheLogin(error)) << "the login error alone asks for the password";
    EXPECT_TRUE(message.starts_with("SQL Server Error: ")) << message;
    EXPECT_NE(message.find("user name and password"), std::string::npos) << message;
    // lastError keeps the same text as the thrown error.
    EXPECT_EQ(connection_.lastError(), message);
    EXPECT_FALSE(connection_.isOpen());
    // A refused login never fires the event.
    EXPECT_EQ(afterConnect_, 0);

    connect(database_.remoteName(), testServerPassword());
    EXPECT_TRUE(connection_.isOpen());
    EXPECT_EQ(afterConnect_, 1);
}

TEST_F(SqlConnectionTest, UnreachableDatabasesGiveTheServersMessageAndTheNextConnectWorks)
{
    const std::string folder = std::filesystem::path(database_.path()).parent_path().string();
    const std::string notADatabase = folder + "/NOTES.TXT";
    // A 16384-byte text file is expected to be refused as not a valid database rather than with an
    // I/O error.
    std::ofstream(notADatabase) << std::string(16384, 'x');
    // Opened to all users, so the refusal comes from the file's content and not from its
    // permissions.
    std::filesystem::permissions(notADatabase, std::filesystem::perms::all);
    struct Case {
        std::string name;
        std::string fragment;
    };
    // Each case pairs a database name with a fragment expected in the message. An empty fragment
    // always matches, because find of an empty string returns 0.
    const Case cases[] = {
        { "no-such-host.invalid:" + database_.path(), "network request" },
        { testServerHost() + "/3059:" + database_.path(), "network request" },
        { testServerHost() + ":" + folder + "/MISSING.FDB", "I/O error" },
        { testServerHost() + ":" + notADatabase, "not a valid database" },
        { testServerHost() + ":" + folder + "/" + std::string(5000, 'L') + ".FDB", "I/O error" },
        // Which text the client gives depends on the locale's character set.
        { testServerHost() + ":" + folder + "/\xE8\xB3\x87\xE6\x96\x99.FDB", "" },
        { ":" + folder + "/MISSING.FDB", "I/O error" },
    };
    for (const auto& c : cases) {
        const ESqlError error = sqlErrorFrom([&] { connect(c.name, testServerPassword()); });
        const std::string message = error.what();
        EXPECT_FALSE(refusedTheLogin(error)) << c.name << ": not a refused login";
        EXPECT_TRUE(message.starts_with("SQL Server Error: ")) << c.name << ": " << message;
        EXPECT_NE(message.find(c.fragment), std::string::npos) << c.name << ": " << message;
        EXPECT_FALSE(connection_.isOpen()) << c.name;

        // The good connect is closed again, so the next case starts from a closed connection.
        connect(database_.remoteName(), testServerPassword());
        EXPECT_TRUE(connection_.isOpen()) << "the next connect after " << c.name;
        connection_.close();
    }
}

TEST_F(SqlConnectionTest, MissingLibrariesAndEntryPointsAreNamed)
{
    applyConnectValues(connection_.params(), database_.remoteName(), testServerPassword());
    // Each step repairs the previous setting and breaks the next one, so the messages show the
    // order of loading: the vendor library, then the driver library, then the entry point.
    connection_.setVendorLib("libdravik-missing.so.9");
    EXPECT_EQ(sqlErrorOf([&] { connection_.open(); }), "Unable to Load libdravik-missing.so.9");
    connection_.setVendorLib("libfbclient.so.2");
    connection_.setLibraryName("sqldrvnone.dll");
    EXPECT_EQ(sqlErrorOf([&] { connection_.open(); }), "Unable to Load sqldrvnone.dll");
    // Surrounding spaces in the library and function names are tolerated: this library loads, and
    // the final open succeeds.
    connection_.setLibraryName(" SQLDRVFB.DLL ");
    connection_.setGetDriverFunc(" getSQLDriverNone");
    EXPECT_EQ(sqlErrorOf([&] { connection_.open(); }), "Unable to Find Procedure getSQLDriverNone");
    EXPECT_FALSE(connection_.isOpen());

    connection_.setGetDriverFunc("getSQLDriverFB ");
    connection_.open();
    EXPECT_TRUE(connection_.isOpen());
}

TEST_F(SqlConnectionTest, IncompleteSetUpIsRefusedBeforeAnythingLoads)
{
    struct Case {
        void (*breakIt)(SqlConnection&);
        std::string message;
    };
    // Each case blanks one setting on a fresh connection. An empty driver library and an empty
    // vendor library give the same text.
    const Case cases[] = {
        { [](SqlConnection& c) { c.setDriverName(""); }, "Missing DriverName property" },
        { [](SqlConnection& c) { c.setLibraryName(""); }, "DLL/Shared Library Name not Set" },
        { [](SqlConnection& c) { c.setVendorLib(""); }, "DLL/Shared Library Name not Set" },
        { [](SqlConnection& c) { c.params().set("Database", ""); }, "Connection name missing" },
    };
    for (const auto& c : cases) {
        // A new connection for each case, so only one setting is blank at a time.
        SqlConnection connection;
        c.breakIt(connection);
        EXPECT_EQ(sqlErrorOf([&] { connection.open(); }), c.message);
    }
}

TEST_F(SqlConnectionTest, RunningAQueryBeforeAnyConnectTriesTheWindowsList)
{
    connection_.setAfterConnect([this] { ++afterConnect_; });
    // Opening the query makes the connection connect with its default parameters, and the error is
    // expected to name database.gdb.
    SqlQuery query(connection_);
    query.setText("SELECT 1 FROM RDB$DATABASE");
    const std::string message = sqlErrorOf([&] { query.open(); });
    EXPECT_TRUE(message.starts_with("SQL Server Error: ")) << message;
    EXPECT_NE(message.find("database.gdb"), std::string::npos) << message;
    EXPECT_FALSE(connection_.isOpen());
    // The failed automatic connect does not fire the event.
    EXPECT_EQ(afterConnect_, 0);
}

TEST_F(SqlConnectionTest, ClosingClosesTheStatementObjectsAndRunningOneReopens)
{
    connection_.setAfterConnect([this] { ++afterConnect_; });
    connect(database_.remoteName(), testServerPassword());
    SqlQuery query(connection_);
    query.setText("SELECT RDB$RELATION_NAME FROM RDB$RELATIONS");
    query.open();
    ASSERT_TRUE(query.isOpen());

    // Closing the connection also closes the query and drops its preparation.
    connection_.close();
    EXPECT_FALSE(query.isOpen());
    EXPECT_FALSE(query.isPrepared());

    // Opening the query reconnects the closed connection, which fires the event a second time.
    query.open();
    EXPECT_TRUE(connection_.isOpen());
    EXPECT_TRUE(query.isOpen());
    EXPECT_EQ(afterConnect_, 2);
}

TEST_F(SqlConnectionTest, AnErrorInTheAfterConnectEventLeavesItOpen)
{
    // The event runs once the session exists, so its exception reaches the caller while the
    // connection stays open.
    connection_.setAfterConnect([] { throw ESqlError("tree failed"); });
    EXPECT_EQ(sqlErrorOf([&] { connect(database_.remoteName(), testServerPassword()); }), "tree failed");
    EXPECT_TRUE(connection_.isOpen());
}

TEST_F(SqlConnectionTest, DialectOneHasNoQuoteCharacter)
{
    applyConnectValues(connection_.params(), database_.remoteName(), testServerPassword());
    // The spaces around the dialect value are trimmed before it is read.
    connection_.params().set("SQLDialect", " 1 ");
    connection_.open();
    EXPECT_EQ(connection_.quoteCharacter(), "");
}

} // namespace
} // namespace dravik
