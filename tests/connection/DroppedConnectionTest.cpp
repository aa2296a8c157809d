/*
 * Checks how SqlConnection and SqlQuery behave when the server side of a connection goes away.
 * This happens either by killing the attachment through a second administrator connection or by
 * cutting the TCP relay it runs through. A failing statement raises ESqlError with ServerError and
 * leaves the connection closed, and the next statement opens it again. A query that has read
 * nothing is rerun on a new attachment, work that may already have happened is not rerun, and an
 * ordinary refusal from the server keeps the connection open.
 */
#include "TcpRelay.h"
#include "TestConnection.h"
#include "TestDatabase.h"
#include "connection/ConnectValues.h"
#include "connection/SqlConnection.h"
#include "connection/SqlError.h"
#include "connection/SqlQuery.h"

#include <gtest/gtest.h>
#include <ibase.h>

namespace dravik {
namespace {

using Rows = std::vector<std::string>;

class DroppedConnectionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Counts each open, so tests can tell a reopen that runs the after-connect event from one
        // that does not.
        connection.setAfterConnect([this] { ++opened; });
        test::connectTo(connection, database);
        // The administrator connection checks the table on its own and is the one that kills
        // attachments.
        test::connectTo(administrator, database);
    }

    ESqlError failureOf(const std::string& text)
    {
        try {
            connection.execute(text, {});
        } catch (const ESqlError& error) {
            return error;
        }
        // If no error comes, the failure is recorded and an empty error is returned so the test
        // can go on to its other checks.
        ADD_FAILURE() << "no error from " << text;
        return ESqlError("");
    }

    test::TestDatabase database { { "CREATE TABLE T (ID INTEGER PRIMARY KEY)" } };
    SqlConnection connection;
    SqlConnection administrator;
    int opened = 0;
};

TEST_F(DroppedConnectionTest, AKilledAttachmentCountsAsClosedAndTheNextStatementOpensItAgain)
{
    test::killAttachment(administrator, test::attachmentIdOf(connection));
    const ESqlError error = failureOf("INSERT INTO T (ID) VALUES (1)");
    EXPECT_EQ(error.code(), static_cast<int>(SqlStatus::ServerError));
    EXPECT_NE(std::string(error.what()).find("SQL Server Error: "), std::string::npos) << error.what();
    EXPECT_FALSE(connection.isOpen());

    EXPECT_EQ(connection.execute("INSERT INTO T (ID) VALUES (2)", {}), 1);
    EXPECT_TRUE(connection.isOpen());
    // One open comes from SetUp and one from this statement.
    EXPECT_EQ(opened, 2) << "reopened with the after-connect event";
    // Row 1 was never written, because its statement failed on the dead attachment.
    EXPECT_EQ(test::rowsOf(administrator, "SELECT ID FROM T"), Rows { "2" });
}

// A query that has given no row yet opens the connection again and runs once
// more, whether it finds the connection gone when it prepares or when it runs;
// the connection's after-connect event does not run again.
TEST_F(DroppedConnectionTest, AQueryThatFindsItsAttachmentKilledRunsAgainOnANewOne)
{
    connection.execute("INSERT INTO T (ID) VALUES (1)", {});
    // Covers both moments at which the loss can be found: preparing inside open, or running a
    // statement that was prepared on the old attachment.
    for (const bool preparedBefore : { false, true }) {
        SCOPED_TRACE(preparedBefore ? "prepared before" : "prepared after");
        SqlQuery query(connection);
        query.setText("SELECT ID FROM T");
        if (preparedBefore)
            query.prepare();
        test::killAttachment(administrator, test::attachmentIdOf(connection));
        query.open();
        ASSERT_FALSE(query.eof());
        EXPECT_EQ(query.row().asInt64(0), 1);
        EXPECT_TRUE(connection.isOpen());
    }
    // The count is still the single open from SetUp, even after two reruns.
    EXPECT_EQ(opened, 1);
}

// What ran to its end, or ran in the caller's transaction, is not run again:
// the failure reaches the caller.
TEST_F(DroppedConnectionTest, WorkThatMayHaveBeenDoneOrLostIsNotRunAgain)
{
    SqlQuery insert(connection);
    insert.setText("INSERT INTO T (ID) VALUES (1)");
    insert.prepare();
    test::killAttachment(administrator, test::attachmentIdOf(connection));
    // The INSERT may already have been done before the loss, so it is not run again.
    EXPECT_THROW(insert.open(), ESqlError);
    EXPECT_FALSE(connection.isOpen());

    SqlQuery select(connection);
    select.setText("SELECT ID FROM T");
    connection.startTransaction();
    connection.execute("INSERT INTO T (ID) VALUES (2)", {});
    test::killAttachment(administrator, test::attachmentIdOf(connection));
    // The insert of 2 belonged to the open transaction, so the select is not rerun on a new
    // attachment.
    EXPECT_THROW(select.open(), ESqlError);
    EXPECT_FALSE(connection.isOpen());
    // Neither row survives: the insert of 1 failed, and the insert of 2 went with the killed
    // attachment's transaction.
    EXPECT_EQ(test::rowsOf(administrator, "SELECT ID FROM T"), Rows {});
}

// As when the server restarts: the network connection goes, the server stays.
TEST_F(DroppedConnectionTest, AConnectionCutOnTheNetworkCountsAsClosedAndTheNextStatementOpensItAgain)
{
    test::TcpRelay relay;
    SqlConnection relayed;
    // This connection reaches the same database through the relay, so cutting the relay drops only
    // its network link.
    applyConnectValues(relayed.params(), relay.remoteName(database.path()), test::testServerPassword());
    relayed.execute("INSERT INTO T (ID) VALUES (1)", {});
    relay.cutAll();
    try {
        relayed.execute("INSERT INTO T (ID) VALUES (2)", {});
        ADD_FAILURE() << "no error";
    } catch (const ESqlError& error) {
        EXPECT_EQ(error.code(), static_cast<int>(SqlStatus::ServerError));
        EXPECT_NE(error.serverCode(), 0) << error.what();
    }
    EXPECT_FALSE(relayed.isOpen());
    relayed.execute("INSERT INTO T (ID) VALUES (3)", {});
    // Only rows 1 and 3 exist: 2 failed on the cut link, and 3 ran on a reopened one.
    EXPECT_EQ(test::rowsOf(administrator, "SELECT ID FROM T ORDER BY ID"), (Rows { "1", "3" }));
}

TEST_F(DroppedConnectionTest, AQueryOnAConnectionCutOnTheNetworkRunsAgainOnANewOne)
{
    test::TcpRelay relay;
    SqlConnection relayed;
    applyConnectValues(relayed.params(), relay.remoteName(database.path()), test::testServerPassword());
    relayed.execute("INSERT INTO T (ID) VALUES (1)", {});
    relay.cutAll();
    SqlQuery query(relayed);
    query.setText("SELECT ID FROM T");
    // The query has read no row yet, so after the cut it reopens and runs again.
    query.open();
    ASSERT_FALSE(query.eof());
    EXPECT_EQ(query.row().asInt64(0), 1);
}

TEST_F(DroppedConnectionTest, AStatementTheServerRefusesKeepsTheServersCodeAndTheConnection)
{
    connection.execute("INSERT INTO T (ID) VALUES (1)", {});
    // Each statement fails for its own reason on the server: a duplicate key, an unknown table, or
    // text that is not a number.
    struct Case {
        const char* text;
        ISC_STATUS code;
    } const cases[] = {
        { "INSERT INTO T (ID) VALUES (1)", isc_unique_key_violation },
        { "UPDATE NO_SUCH_TABLE SET X = 1", isc_dsql_error },
        { "INSERT INTO T (ID) VALUES ('x')", isc_convert_error },
    };
    for (const Case& c : cases) {
        const ESqlError error = failureOf(c.text);
        EXPECT_EQ(error.serverCode(), c.code) << c.text << ": " << error.what();
        EXPECT_EQ(error.code(), static_cast<int>(SqlStatus::ServerError)) << c.text;
        // A refusal is not a lost connection: the connection stays open and is never reopened,
        // which the count of 1 below confirms.
        EXPECT_TRUE(connection.isOpen()) << c.text;
    }
    EXPECT_EQ(opened, 1);
}

} // namespace
} // namespace dravik
