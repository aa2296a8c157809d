/*
 * Tests a guard that starts a transaction on a connection when none is open and rolls it back when
 * it leaves scope without a commit. Each test opens two sessions on one scratch database. The
 * connection session does the inserts, and the observer session reads table T from outside, so a
 * row shows there only once it is committed. The guard is checked on normal exit, on an exception,
 * over a transaction it did not start, on a closed connection, and after the server ends the
 * session.
 */
#include "connection/TransactionGuard.h"
#include "TestConnection.h"
#include "TestDatabase.h"
#include "connection/SqlConnection.h"
#include "connection/SqlError.h"

#include <gtest/gtest.h>

namespace dravik {
namespace {

using test::rowsOf;
using Rows = std::vector<std::string>;

class TransactionGuardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::connectTo(connection, database);
        test::connectTo(observer, database);
    }

    void insert(int id) { connection.execute("INSERT INTO T (ID) VALUES (?)", { SqlScaledInt { id, 0 } }); }
    // The rows are ordered by ID so that comparing them with Rows does not depend on server order.
    // Each ID comes back as text, e.g. { "3" }.
    Rows onServer() { return rowsOf(observer, "SELECT ID FROM T ORDER BY ID"); }

    test::TestDatabase database { { "CREATE TABLE T (ID INTEGER)" } };
    SqlConnection connection;
    SqlConnection observer; // a second session, seeing only what was committed
};

TEST_F(TransactionGuardTest, RollsBackUnlessCommittedAlsoWhenAnErrorLeavesTheScope)
{
    {
        TransactionGuard transaction(connection);
        // pending() is true because this guard started the transaction itself. The block then ends
        // without a commit.
        EXPECT_TRUE(transaction.pending());
        insert(1);
    }
    // The first block ended without a commit, so its transaction is gone. The empty result below
    // also shows that row 1 was rolled back.
    EXPECT_FALSE(connection.inTransaction());
    try {
        TransactionGuard transaction(connection);
        insert(2);
        // The exception unwinds through the guard's destructor, which must roll back before the
        // catch handler runs.
        throw std::runtime_error("between start and commit");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(connection.inTransaction());
    EXPECT_EQ(onServer(), Rows {});
    {
        TransactionGuard transaction(connection);
        insert(3);
        EXPECT_EQ(onServer(), Rows {}) << "not visible before the commit";
        transaction.commit();
        // After commit the guard has nothing left to roll back, so its destructor leaves row 3 in
        // place.
        EXPECT_FALSE(transaction.pending());
    }
    // Only row 3 survives, because rows 1 and 2 were both rolled back.
    EXPECT_EQ(onServer(), Rows { "3" });
}

TEST_F(TransactionGuardTest, LeavesATransactionItDidNotStartToItsOwner)
{
    // The test opens this transaction itself, so the guard finds one already running.
    connection.startTransaction();
    {
        TransactionGuard transaction(connection);
        // pending() is false because the guard did not start this transaction and does not own it.
        EXPECT_FALSE(transaction.pending());
        insert(1);
        // A rollback on a guard that owns nothing must leave the outer transaction and its insert
        // intact, as the commit below shows.
        transaction.rollback();
    }
    EXPECT_TRUE(connection.inTransaction());
    connection.commit();
    EXPECT_EQ(onServer(), Rows { "1" });
}

TEST_F(TransactionGuardTest, OpensAClosedConnectionWithItsAfterConnectEvent)
{
    int opened = 0;
    connection.setAfterConnect([&] { ++opened; });
    connection.close();
    // Built on a closed connection, the guard must reopen it, which fires the handler once, and
    // then start a transaction.
    TransactionGuard transaction(connection);
    EXPECT_TRUE(connection.isOpen());
    EXPECT_TRUE(connection.inTransaction());
    EXPECT_EQ(opened, 1);
}

TEST_F(TransactionGuardTest, ADroppedConnectionEndsTheGuardWithoutAnErrorAndTheServerKeepsNothing)
{
    // The id is taken while the session is alive, so that the observer can end this session from
    // the server side.
    const std::int64_t id = test::attachmentIdOf(connection);
    {
        TransactionGuard transaction(connection);
        insert(1);
        // The kill runs on the observer's session, so the guard's connection learns of it only on
        // its next call.
        test::killAttachment(observer, id);
        EXPECT_THROW(insert(2), ESqlError);
        EXPECT_FALSE(connection.isOpen()) << "the driver noticed the dropped connection";
        // The driver has already closed the connection, so rollback has no session left to use,
        // yet it must not throw.
        EXPECT_NO_THROW(transaction.rollback());
    }
    EXPECT_EQ(onServer(), Rows {});
}

TEST_F(TransactionGuardTest, ADestructorThatCannotRollBackStaysQuiet)
{
    const std::int64_t id = test::attachmentIdOf(connection);
    {
        TransactionGuard transaction(connection);
        insert(1);
        test::killAttachment(observer, id);
        // The guard's rollback is the first call to notice the kill.
    }
    // The guard's destructor ran into the dead session and did not throw, which would have ended
    // the test process. The connection is left closed and the uncommitted row is gone.
    EXPECT_FALSE(connection.isOpen());
    EXPECT_EQ(onServer(), Rows {});
}

} // namespace
} // namespace dravik
