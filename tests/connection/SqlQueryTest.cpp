/*
 * Integration tests of SqlQuery, and of SqlConnection's transaction, execute and cancel calls,
 * against a fresh database whose table T holds three rows with IDs 1 to 3 and null notes. The
 * fixture connects in SetUp, so each test starts with an open connection. valueOf and rowsOfT run
 * one-row queries on that same connection to check effects. A query prepares on its first open,
 * keeps the preparation across close, and loses it when the text changes or the connection closes.
 * Two tests run a statement on a second thread and use an observer connection to see it running on
 * the server before acting.
 */
#include "connection/SqlQuery.h"
#include "TestConnection.h"
#include "TestDatabase.h"
#include "connection/SqlConnection.h"
#include "connection/SqlError.h"

#include <future>
#include <gtest/gtest.h>
#include <thread>

namespace dravik {
namespace {

using test::connectTo;
using test::TestDatabase;

class SqlQueryTest : public ::testing::Test {
protected:
    void SetUp() override { connectTo(connection_, database_); }

    // The single value of a one-row, one-column query, read as text.
    std::string valueOf(const std::string& sql)
    {
        SqlQuery query(connection_);
        query.setText(sql);
        query.open();
        return std::string(query.row().asBytes(0));
    }

    // Counts the rows of T that match an SQL condition pasted as written after WHERE.
    std::int64_t rowsOfT(const std::string& condition)
    {
        SqlQuery query(connection_);
        query.setText("SELECT COUNT(*) FROM T WHERE " + condition);
        query.open();
        // COUNT(*) gives exactly one row, so the first position is read without a loop.
        return query.row().asInt64(0);
    }

    // IDs 1 to 3 named Ann, Bob and Cid, all with a null NOTE. Several counts below depend on
    // these rows.
    TestDatabase database_ { { "CREATE TABLE T (ID INTEGER NOT NULL, NAME VARCHAR(10), NOTE VARCHAR(20))",
        "INSERT INTO T VALUES (1, 'Ann', NULL)", "INSERT INTO T VALUES (2, 'Bob', NULL)",
        "INSERT INTO T VALUES (3, 'Cid', NULL)" } };
    SqlConnection connection_;
};

TEST(SqlQueryText, LinesBecomeTheCommandTextWithCrLfAfterEach)
{
    SqlConnection connection;
    SqlQuery query(connection);
    // LF, CR LF and a lone CR all end a line. Each line becomes one entry of sql(), and
    // commandText() puts CR LF after every line, the last included, with no empty line added.
    query.setText("SELECT *\nFROM T\r\nWHERE ID = :ID\r");
    EXPECT_EQ(query.sql(), (std::vector<std::string> { "SELECT *", "FROM T", "WHERE ID = :ID" }));
    EXPECT_EQ(query.commandText(), "SELECT *\r\nFROM T\r\nWHERE ID = :ID\r\n");
    EXPECT_EQ(query.params(), std::vector<std::string> { "ID" });
    // With the parameter check off no markers are reported. Empty text then reports none even with
    // the check back on.
    query.setParamCheck(false);
    EXPECT_TRUE(query.params().empty());
    query.setParamCheck(true);
    query.setText("");
    EXPECT_EQ(query.commandText(), "");
    EXPECT_TRUE(query.params().empty());
    EXPECT_FALSE(connection.isOpen()) << "setting the text does not connect";
}

TEST_F(SqlQueryTest, OpenPositionsOnTheFirstRowAndReadsForward)
{
    SqlQuery query(connection_);
    query.setText("SELECT ID, NAME AS WHO, NOTE FROM T ORDER BY ID");
    // open positions on the first row, so the loop reads that row before calling next.
    query.open();
    ASSERT_EQ(query.columns().size(), 3u);
    EXPECT_EQ(query.columns()[1].name, "WHO");
    std::vector<std::string> names;
    for (; !query.eof(); query.next()) {
        EXPECT_EQ(query.row().asInt64(0), static_cast<std::int64_t>(names.size() + 1));
        EXPECT_TRUE(query.row().isNull(2));
        names.emplace_back(query.row().asBytes(1));
    }
    EXPECT_EQ(names, (std::vector<std::string> { "Ann", "Bob", "Cid" }));
    // A next past the end keeps eof true instead of failing.
    query.next();
    EXPECT_TRUE(query.eof());
    query.close();
    EXPECT_FALSE(query.isOpen());
    EXPECT_TRUE(query.isPrepared()) << "the preparation stays for the next run";
    // Reopening starts again from the first row.
    query.open();
    EXPECT_EQ(query.row().asBytes(1), "Ann");
}

TEST_F(SqlQueryTest, ANonQueryOpenedIsExecutedAndThenRefused)
{
    SqlQuery query(connection_);
    // The literal contains SELECT, yet the statement returns no cursor and is refused.
    query.setText("UPDATE T SET NOTE = 'SELECT'");
    try {
        query.open();
        FAIL() << "no error";
    } catch (const ESqlError& error) {
        EXPECT_STREQ(error.what(), "Cursor not returned from Query");
    }
    EXPECT_FALSE(query.isOpen());
    EXPECT_FALSE(query.isPrepared());
    // All three rows changed: open ran the statement before refusing it, and the change was kept.
    EXPECT_EQ(rowsOfT("NOTE = 'SELECT'"), 3);
}

TEST_F(SqlQueryTest, ExecSqlReturnsTheRowsAffectedAndCommits)
{
    SqlQuery query(connection_);
    query.setText("UPDATE T SET NOTE = 'x' WHERE ID >= 2");
    // IDs 2 and 3 match the update, then one row is deleted and one inserted. DDL and SELECT
    // report 0.
    EXPECT_EQ(query.execSql(), 2);
    query.setText("DELETE FROM T WHERE ID = 1");
    EXPECT_EQ(query.execSql(), 1);
    query.setText("INSERT INTO T (ID) VALUES (9)");
    EXPECT_EQ(query.execSql(), 1);
    query.setText("CREATE TABLE U (A INTEGER)");
    EXPECT_EQ(query.execSql(), 0);
    query.setText("SELECT * FROM T");
    EXPECT_EQ(query.execSql(), 0);
    EXPECT_FALSE(query.isOpen());

    // Another connection sees all of it at once: each statement was committed.
    SqlConnection other;
    connectTo(other, database_);
    SqlQuery check(other);
    // NOTE is x on rows 2 and 3, and row 9 was inserted, so the count is 3. U exists but is empty.
    check.setText("SELECT COUNT(*), (SELECT COUNT(*) FROM U) FROM T WHERE NOTE = 'x' OR ID = 9");
    check.open();
    EXPECT_EQ(check.row().asInt64(0), 3);
    EXPECT_EQ(check.row().asInt64(1), 0);
}

TEST_F(SqlQueryTest, UnquotedMarkersFailTheRunAfterPreparation)
{
    SqlQuery query(connection_);
    query.setText("SELECT * FROM T WHERE NAME = :who AND ID = :id");
    // Only the first marker without a value is named.
    const std::string expected = "No value for parameter 'who'";
    EXPECT_THROW(
        {
            try {
                query.open();
            } catch (const ESqlError& error) {
                EXPECT_EQ(error.what(), expected);
                throw;
            }
        },
        ESqlError);
    // The run fails after preparation, so the query stays prepared, and execSql fails the same
    // way.
    EXPECT_TRUE(query.isPrepared());
    EXPECT_THROW(query.execSql(), ESqlError);

    // Inside quotes, :who is plain text, so no value is needed and no row matches.
    query.setText("SELECT * FROM T WHERE NAME = ':who'");
    query.open();
    EXPECT_TRUE(query.eof());
}

TEST_F(SqlQueryTest, GivenValuesAreCopiedBoundAtEveryRunAndDroppedWithTheText)
{
    SqlQuery query(connection_);
    query.setText("SELECT ID FROM T WHERE NAME = :who OR ID = :id ORDER BY ID");
    {
        std::string who = "Bob";
        // Values bind by position to :who and :id. Changing who after this call leaves the query's
        // value at Bob, as the ID 2 row below shows.
        query.setParamValues({ SqlText { who }, SqlScaledInt { 3, 0 } });
        who = "Ann";
    }
    // Closing the connection drops the preparation, so the second run prepares and binds the
    // values again.
    for (int run = 0; run < 2; ++run) {
        query.open();
        EXPECT_EQ(query.row().asInt64(0), 2) << run;
        query.next();
        EXPECT_EQ(query.row().asInt64(0), 3) << run;
        query.close();
        connection_.close();
    }
    // New text drops the values, so the marker has no value and open throws.
    query.setText("SELECT ID FROM T WHERE NAME = :who");
    EXPECT_THROW(query.open(), ESqlError);
}

TEST_F(SqlQueryTest, ServerRefusalsCarryTheServersText)
{
    SqlQuery query(connection_);
    // A misspelled keyword, a missing table and empty text are each refused by the server.
    for (const std::string text : { "SELEKT * FROM T", "SELECT * FROM NO_SUCH_TABLE", "" }) {
        query.setText(text);
        try {
            query.open();
            ADD_FAILURE() << text;
        } catch (const ESqlError& error) {
            EXPECT_TRUE(std::string(error.what()).starts_with("SQL Server Error: ")) << error.what();
            EXPECT_EQ(connection_.lastError(), error.what());
        }
    }
    // The refused statements leave the connection open.
    EXPECT_TRUE(connection_.isOpen());
}

TEST_F(SqlQueryTest, ChangingTheTextClosesAndDropsThePreparation)
{
    SqlQuery query(connection_);
    query.setText("SELECT * FROM T");
    query.open();
    // Replacing the lines closes the query and drops its preparation, as new text does.
    query.setSql({ "SELECT NAME FROM T", "WHERE ID = 3" });
    EXPECT_FALSE(query.isOpen());
    EXPECT_FALSE(query.isPrepared());
    query.open();
    EXPECT_EQ(query.columns().size(), 1u);
    EXPECT_EQ(query.row().asBytes(0), "Cid");
}

TEST_F(SqlQueryTest, WriteBackStatementsRunInOneTransaction)
{
    EXPECT_FALSE(connection_.inTransaction());
    connection_.startTransaction();
    EXPECT_TRUE(connection_.inTransaction());
    // The values bind in order to the question marks.
    EXPECT_EQ(connection_.execute("update \"T\" set \"NOTE\" = ? where \"ID\" = ? and \"NAME\" = ?",
                  { SqlText { "new" }, SqlScaledInt { 2, 0 }, SqlText { "Bob" } }),
        1);
    // The update inside this transaction gave Bob a note, so only rows 1 and 3 still have a null
    // note.
    EXPECT_EQ(connection_.execute("delete from \"T\" where \"NOTE\" is null", {}), 2);
    connection_.rollback();
    EXPECT_FALSE(connection_.inTransaction());
    // The rollback brings back all three null notes.
    EXPECT_EQ(rowsOfT("NOTE IS NULL"), 3);

    connection_.startTransaction();
    EXPECT_EQ(connection_.execute("insert into \"T\" (\"ID\", \"NAME\", \"NOTE\") values (?, ?, ?)",
                  { SqlScaledInt { 8, 0 }, SqlText { "Dee" }, SqlNull {} }),
        1);
    EXPECT_EQ(connection_.execute("update \"T\" set \"NAME\" = ? where \"ID\" = ?",
                  { SqlText { "x" }, SqlScaledInt { 99, 0 } }),
        0);
    connection_.commit();
    EXPECT_FALSE(connection_.inTransaction());
    EXPECT_EQ(valueOf("SELECT NAME FROM T WHERE ID = 8 AND NOTE IS NULL"), "Dee");
}

TEST_F(SqlQueryTest, StartingATransactionOpensAClosedConnection)
{
    connection_.close();
    // startTransaction opens the closed connection itself.
    connection_.startTransaction();
    EXPECT_TRUE(connection_.isOpen());
    EXPECT_TRUE(connection_.inTransaction());
    connection_.close();
    // After closing, no transaction is in progress.
    EXPECT_FALSE(connection_.inTransaction());
    EXPECT_THROW(connection_.commit(), ESqlError) << "ending one does not open it";
    EXPECT_FALSE(connection_.isOpen());
}

TEST_F(SqlQueryTest, ARowLockedByAnotherTransactionMakesTheUpdateWait)
{
    SqlConnection other;
    connectTo(other, database_);
    connection_.startTransaction();
    // This update keeps row 1 locked until the commit below.
    ASSERT_EQ(connection_.execute("UPDATE T SET NAME = 'first' WHERE ID = 1", {}), 1);

    // A third connection watches the server, so the test can tell when the other update is
    // blocked.
    SqlConnection observer;
    connectTo(observer, database_);
    // The other connection's attachment id, used by waitUntilRunning to find its statement.
    const std::int64_t second = test::attachmentIdOf(other);
    std::promise<std::string> outcome;
    // The thread reports the row count or the error text through the promise. On error it rolls
    // back, so no transaction is left open on other.
    std::thread updating([&] {
        try {
            other.startTransaction();
            const auto rows = other.execute("UPDATE T SET NAME = 'second' WHERE ID = 1", {});
            other.commit();
            outcome.set_value("updated " + std::to_string(rows));
        } catch (const ESqlError& error) {
            other.rollback();
            outcome.set_value(error.what());
        }
    });
    auto result = outcome.get_future();
    // The lambda tells waitUntilRunning whether the thread has already finished.
    const bool waited = test::waitUntilRunning(observer, second,
        [&] { return result.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
    // Committing frees the lock, so the blocked update resumes and meets the changed row.
    connection_.commit();
    // Twenty seconds bounds the wait for the thread.
    const bool finished = result.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
    if (!finished)
        connection_.close(); // frees the row, so that the thread can end
    updating.join();
    const std::string message = result.get();
    EXPECT_TRUE(waited) << "the second update did not wait: " << message;
    EXPECT_TRUE(finished);
    // Read committed: once the first commits, the waiting update finds the row
    // changed under it.
    EXPECT_NE(message.find("update conflicts with concurrent update"), std::string::npos) << message;
}

TEST_F(SqlQueryTest, ALongQueryIsCancelledFromAnotherThreadAndTheConnectionStaysUsable)
{
    SqlQuery query(connection_);
    // Billions of combinations: runs far longer than the test waits.
    query.setText("SELECT COUNT(*) FROM RDB$TYPES A, RDB$TYPES B, RDB$TYPES C, RDB$TYPES D");
    SqlConnection observer;
    connectTo(observer, database_);
    // The attachment of connection_, which the thread's query runs on.
    const std::int64_t attachment = test::attachmentIdOf(connection_);
    std::promise<std::string> outcome;
    std::thread running([&] {
        try {
            query.open();
            outcome.set_value("finished");
        } catch (const ESqlError& error) {
            outcome.set_value(error.what());
        }
    });
    auto result = outcome.get_future();
    const bool stillRunning = test::waitUntilRunning(observer, attachment,
        [&] { return result.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
    // Called from this thread while open blocks on the other one. The result says whether a cancel
    // was requested.
    const bool asked = connection_.cancelOperation();
    const bool stopped = result.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
    if (!stopped)
        connection_.close(); // ends the call, so that the thread can end
    running.join();
    const std::string message = result.get();
    EXPECT_TRUE(stillRunning) << message;
    EXPECT_TRUE(asked);
    EXPECT_TRUE(stopped);
    // The error text reports the cancel.
    EXPECT_NE(message.find("cancelled"), std::string::npos) << message;
    EXPECT_FALSE(query.isOpen());
    EXPECT_EQ(rowsOfT("ID > 0"), 3) << "the connection serves the next statement";
}

// The window's Cancel may come just after the server finished: the request
// must not stop the next call on the attachment.
TEST_F(SqlQueryTest, ACancelWithNothingRunningLeavesTheNextCallAlone)
{
    ASSERT_EQ(rowsOfT("ID > 0"), 3);
    // With nothing running, the request is still accepted, and the calls after it must complete
    // normally.
    EXPECT_TRUE(connection_.cancelOperation());
    EXPECT_EQ(rowsOfT("ID > 0"), 3);
    EXPECT_EQ(connection_.execute("UPDATE T SET NOTE = 'seen' WHERE ID = 1", {}), 1);
}

TEST(SqlQueryCancel, NothingToCancelOnAClosedConnection)
{
    SqlConnection connection;
    // A connection that was never opened has nothing to cancel, so the call returns false.
    EXPECT_FALSE(connection.cancelOperation());
}

} // namespace
} // namespace dravik
