/*
 * Runs UpdateResolver against a live test database through a ClientDataSet wired the way the
 * statement window wires it. ResolvingProvider serves fixed rows and hands each apply's delta to
 * the resolver, together with the statement that filled the result. The fixture traces every
 * statement the window's connection sends and reads the table back through a second connection.
 * The tests check the exact generated texts and parameters, and that a failing change is rolled
 * back, kept pending and reported, including when another user changes or locks rows or the
 * attachment is killed.
 */
#include "workbench/UpdateResolver.h"
#include "ResultSetFixture.h"
#include "SqlValueText.h"
#include "TestConnection.h"
#include "TestDatabase.h"
#include "connection/SqlConnection.h"
#include "connection/SqlError.h"
#include "workbench/ClientDataSet.h"

#include <atomic>
#include <chrono>
#include <future>
#include <gtest/gtest.h>
#include <ibase.h>
#include <thread>

namespace dravik {
namespace {

using Rows = std::vector<std::string>;

// Rows held by the test, as the server holds them; changes written back to
// the server through the resolver.
class ResolvingProvider : public MemoryProvider {
public:
    // The command text is kept so that each apply finds its target table from it; a text with no
    // readable table name fails with "Table name not found".
    ResolvingProvider(SqlConnection& connection, std::string commandText)
        : resolver_(connection)
        , commandText_(std::move(commandText))
    {
    }

    // Every change the data set applies reaches the server only through the resolver; maxErrors
    // and errorCount pass straight through.
    std::optional<ErrorsPacket> AS_ApplyUpdates(
        const DeltaPacket& delta, int maxErrors, int& errorCount) override
    {
        return resolver_.applyUpdates(commandText_, delta, maxErrors, errorCount);
    }

private:
    UpdateResolver resolver_;
    std::string commandText_;
};

// One traced statement: its text and its parameters rendered by sqlValueTexts, compared as a whole
// with the defaulted ==.
struct Sent {
    std::string text;
    Rows params;
    bool operator==(const Sent&) const = default;
};

void PrintTo(const Sent& sent, std::ostream* os)
{
    *os << testing::PrintToString(sent.text) << " " << testing::PrintToString(sent.params);
}

// A result of SELECT * FROM CUSTOMER on the test server, wired as the window
// wires it (every post and delete applies at once); a second session checks
// what reached the server.
class UpdateResolverTest : public ::testing::Test {
protected:
    // Both sessions attach to this test's database, but only the window's connection is traced.
    void SetUp() override
    {
        test::connectTo(connection, database);
        test::connectTo(observer, database);
        // The trace also bumps an atomic counter, because in the lock test it runs on the posting
        // thread while the test thread polls statementsSent.
        connection.setStatementTrace([this](const std::string& text, const std::vector<SqlValue>& params) {
            sent.push_back({ text, sqlValueTexts(params) });
            ++statementsSent;
        });
    }

    // The provider must be in place before open. AfterPost and AfterDelete call apply(0), so each
    // post and each delete writes at once, and every reconcile error is collected in reported
    // instead of being shown.
    void open(
        const std::string& commandText, std::vector<FieldDef> fields, std::vector<MemoryProvider::Row> rows)
    {
        provider = std::make_unique<ResolvingProvider>(connection, commandText);
        provider->fields = std::move(fields);
        provider->rows = std::move(rows);
        data.setProvider(provider.get());
        data.setAfterPost([](ClientDataSet& set) { set.apply(0); });
        data.setAfterDelete([](ClientDataSet& set) { set.apply(0); });
        data.setOnReconcileError([this](const ReconcileError& error) { reported.push_back(error); });
        data.open();
    }

    // The customers as the server holds them and as the result set shows them.
    void openCustomers()
    {
        // Matches the rows the database was created with, so the generated where lists find
        // exactly one row unless a test adds or changes rows on the server.
        open("SELECT * FROM CUSTOMER\r\n",
            { fieldDef("ID", FieldType::ftInteger), fieldDef("NAME", FieldType::ftString, 20),
                fieldDef("NOTE", FieldType::ftMemo) },
            { { "7", "Ann", std::nullopt }, { "9", std::nullopt, std::nullopt } });
    }

    // Moves from the first row, so position counts rows in the data set's current order.
    void goTo(std::size_t position)
    {
        data.first();
        data.moveBy(static_cast<int>(position));
    }

    void setName(std::size_t position, const std::string& name)
    {
        goTo(position);
        data.edit();
        data.fieldByName("NAME").setText(name);
        data.post();
    }

    // Reads through the observer session, so it shows only what was committed on the server; rows
    // print as ID|NAME|NOTE.
    Rows customers() { return test::rowsOf(observer, "SELECT ID, NAME, NOTE FROM CUSTOMER ORDER BY ID"); }

    // gtest builds a new fixture for each test, so each test gets its own database created from
    // these statements.
    test::TestDatabase database { {
        "CREATE TABLE CUSTOMER (ID INTEGER, NAME VARCHAR(20), NOTE BLOB SUB_TYPE 1)",
        "INSERT INTO CUSTOMER VALUES (7, 'Ann', NULL)",
        "INSERT INTO CUSTOMER VALUES (9, NULL, NULL)",
    } };
    SqlConnection connection; // the window's connection
    SqlConnection observer; // another user
    std::unique_ptr<ResolvingProvider> provider;
    ClientDataSet data;
    std::vector<Sent> sent;
    std::atomic<int> statementsSent = 0;
    std::vector<ReconcileError> reported;
};

// Four applies, each sending its own statement. Row 9's NAME was null, so its where line reads "is
// null" and takes no parameter. The delete of row 0 matches the name Bob written by the first
// update, and the NOTE memo appears in no where list.
TEST_F(UpdateResolverTest, TheCustomerExamplesSendTheirExactTextsAndReachTheServer)
{
    openCustomers();
    setName(0, "Bob");
    setName(1, "Dan");
    data.append();
    data.fieldByName("ID").setText("8");
    data.fieldByName("NAME").setText("Cid");
    data.post();
    goTo(0);
    data.deleteRow();

    EXPECT_EQ(sent,
        (std::vector<Sent> {
            { "update \"CUSTOMER\"  set\r\n \"NAME\" = ?\r\nwhere\r\n \"ID\" = ? and\r\n \"NAME\" = ?\r\n",
                { "text:Bob", "int:7", "text:Ann" } },
            { "update \"CUSTOMER\"  set\r\n \"NAME\" = ?\r\nwhere\r\n \"ID\" = ? and\r\n \"NAME\" is "
              "null\r\n",
                { "text:Dan", "int:9" } },
            { "insert into \"CUSTOMER\"\r\n  (\"ID\", \"NAME\", \"NOTE\")\r\nvalues\r\n  (?, ?, ?)\r\n",
                { "int:8", "text:Cid", "null" } },
            { "delete from \"CUSTOMER\" \r\nwhere\r\n \"ID\" = ? and\r\n \"NAME\" = ?\r\n",
                { "int:7", "text:Bob" } },
        }));
    // The observer sees all four changes committed, nothing stays pending, and no transaction is
    // left open.
    EXPECT_EQ(customers(), (Rows { "8|Cid|null", "9|Dan|null" }));
    EXPECT_EQ(data.changeCount(), 0u);
    EXPECT_TRUE(reported.empty());
    EXPECT_FALSE(connection.inTransaction());
}

// The lower-case name in the command text is upper-cased before quoting, so the update reaches
// CUSTOMER, the table the server read for the unquoted name.
TEST_F(UpdateResolverTest, ALowerCaseTableNameWritesToTheTableTheServerRead)
{
    open("select * from customer",
        { fieldDef("ID", FieldType::ftInteger), fieldDef("NAME", FieldType::ftString, 20) },
        { { "7", "Ann" } });
    setName(0, "Bob");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_TRUE(sent[0].text.starts_with("update \"CUSTOMER\"  set\r\n")) << sent[0].text;
    EXPECT_EQ(data.changeCount(), 0u);
    EXPECT_EQ(customers(), (Rows { "7|Bob|null", "9|null|null" }));
}

// One way a single edit of the first row can fail on the server.
struct FaultCase {
    const char* name;
    std::vector<std::string> serverSetUp; // run by the other user before the change
    std::string commandText;
    std::string fieldName; // the field the change sets to "Bob" in the first row
    std::string message; // the start of the failing change's message
    ISC_STATUS code;
};

// Each change fails: nothing reaches the server, the change stays pending and
// is reported with its message, code and row.
TEST_F(UpdateResolverTest, AChangeThatFailsIsRolledBackKeptPendingAndReported)
{
    // The failures are of two kinds. The resolver's own checks on the affected row count or the
    // table name report code 0. Server errors have a message starting "SQL Server Error: " and
    // carry the server's status code. "two equal rows" inserts a duplicate so that the where list
    // matches both rows.
    const FaultCase cases[] = {
        { "changed by another user", { "UPDATE CUSTOMER SET NAME = 'Zoe' WHERE ID = 7" },
            "SELECT * FROM CUSTOMER", "NAME", "Record not found or changed by another user", 0 },
        { "two equal rows", { "INSERT INTO CUSTOMER VALUES (7, 'Ann')" }, "SELECT * FROM CUSTOMER", "NAME",
            "Update affected more than 1 record.", 0 },
        { "column alias", {}, "SELECT NAME AS N FROM CUSTOMER", "N", "SQL Server Error: Dynamic SQL Error",
            isc_dsql_error },
        { "computed column", { "ALTER TABLE CUSTOMER ADD SHOUT COMPUTED BY (UPPER(NAME))" },
            "SELECT * FROM CUSTOMER", "SHOUT", "SQL Server Error: attempted update of read-only column",
            isc_read_only_field },
        { "check constraint",
            { "ALTER TABLE CUSTOMER ADD CONSTRAINT SHORT_NAME CHECK (CHAR_LENGTH(NAME) < 3)" },
            "SELECT * FROM CUSTOMER", "NAME", "SQL Server Error: Operation violates CHECK constraint",
            isc_check_constraint },
        { "no table name", {}, "SELECT * FROM\tCUSTOMER", "NAME",
            "Unable to resolve records.  Table name not found.", 0 },
        { "a count", {}, "SELECT COUNT(*) FROM CUSTOMER", "COUNT", "SQL Server Error: Dynamic SQL Error",
            isc_dsql_error },
        { "two tables", { "CREATE TABLE ORDERS (O_ID INTEGER)" },
            "SELECT * FROM CUSTOMER C, ORDERS O WHERE C.ID = O.O_ID", "O_ID",
            "SQL Server Error: Dynamic SQL Error", isc_dsql_error },
    };
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh database and fresh connections for each case, so one case's setup statements
        // never reach another.
        test::TestDatabase db { { "CREATE TABLE CUSTOMER (ID INTEGER, NAME VARCHAR(20))",
            "INSERT INTO CUSTOMER VALUES (7, 'Ann')" } };
        SqlConnection window;
        SqlConnection other;
        test::connectTo(window, db);
        test::connectTo(other, db);
        for (const std::string& statement : c.serverSetUp)
            other.execute(statement, {});
        // The table as the other user sees it before the change; it must be identical after the
        // failing apply.
        const Rows before = test::rowsOf(other, "SELECT * FROM CUSTOMER");
        ResolvingProvider resolving(window, c.commandText);
        resolving.fields
            = { fieldDef("ID", FieldType::ftInteger), fieldDef(c.fieldName, FieldType::ftString, 20) };
        resolving.rows = { { "7", "Ann" } };
        ClientDataSet set;
        std::vector<ReconcileError> errors;
        set.setProvider(&resolving);
        set.setOnReconcileError([&](const ReconcileError& error) { errors.push_back(error); });
        set.open();
        set.edit();
        set.field(1).setText("Bob");
        set.post();
        // apply is called directly because this data set has no AfterPost hook; it reports one
        // failure.
        EXPECT_EQ(set.apply(0), 1);
        EXPECT_EQ(set.changeCount(), 1u);
        EXPECT_EQ(set.displayText(0, 1), "Bob") << "the grid keeps the edited value";
        EXPECT_EQ(test::rowsOf(other, "SELECT * FROM CUSTOMER"), before);
        EXPECT_FALSE(window.inTransaction());
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_TRUE(errors[0].message.starts_with(c.message)) << errors[0].message;
        EXPECT_EQ(errors[0].code, c.code);
        // recordNo, kind and position tie the error to the modified first row.
        EXPECT_EQ(errors[0].recordNo, 2u);
        EXPECT_EQ(errors[0].kind, UpdateStatus::usModified);
        EXPECT_EQ(errors[0].position, std::optional<std::size_t>(0));
    }
}

// The other user's duplicate of row 7 makes the delete hit two rows. The deleted row is reported
// with no grid position, and all three rows stay on the server.
TEST_F(UpdateResolverTest, ADeleteThatMeetsTwoEqualRowsIsRolledBackAtOnceAndStaysPending)
{
    observer.execute("INSERT INTO CUSTOMER VALUES (7, 'Ann', NULL)", {});
    openCustomers();
    goTo(0);
    data.deleteRow();
    EXPECT_EQ(data.changeCount(), 1u);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0].message, "Update affected more than 1 record.");
    EXPECT_EQ(reported[0].kind, UpdateStatus::usDeleted);
    EXPECT_EQ(reported[0].position, std::nullopt);
    EXPECT_EQ(customers(), (Rows { "7|Ann|null", "7|Ann|null", "9|null|null" }));
    EXPECT_FALSE(connection.inTransaction());
}

// Both pending changes go out in one apply. The first succeeds and the second fails, and the
// rollback takes back the first as well, so both stay pending and the server keeps its rows.
TEST_F(UpdateResolverTest, ASecondChangeThatFailsTakesTheFirstOneBackWithIt)
{
    openCustomers();
    // The first change fails once, so that both are pending together.
    observer.execute("UPDATE CUSTOMER SET NAME = 'Zoe' WHERE ID = 7", {});
    setName(0, "Bob");
    ASSERT_EQ(data.changeCount(), 1u);
    observer.execute("UPDATE CUSTOMER SET NAME = 'Ann' WHERE ID = 7", {});
    observer.execute("UPDATE CUSTOMER SET NAME = 'Yan' WHERE ID = 9", {});
    sent.clear();
    reported.clear();
    setName(1, "Dan");
    ASSERT_EQ(sent.size(), 2u) << "the first change was written before the second failed";
    EXPECT_EQ(data.changeCount(), 2u);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0].message, "Record not found or changed by another user");
    EXPECT_EQ(reported[0].recordNo, 4u);
    EXPECT_EQ(reported[0].position, std::optional<std::size_t>(1));
    EXPECT_EQ(customers(), (Rows { "7|Ann|null", "9|Yan|null" }));

    // Once the other user's change is undone, the next post sends both, once.
    observer.execute("UPDATE CUSTOMER SET NAME = NULL WHERE ID = 9", {});
    sent.clear();
    goTo(0);
    data.edit();
    data.fieldByName("NOTE").setText("n");
    data.post();
    // Editing row 0 again merges into its pending change, so this post sends two statements, not
    // three.
    EXPECT_EQ(sent.size(), 2u);
    EXPECT_EQ(data.changeCount(), 0u);
    EXPECT_EQ(customers(), (Rows { "7|Bob|n", "9|Dan|null" }));
}

// Killing the attachment after one successful apply makes the next apply fail before any statement
// goes out; the connection is left closed and the pending change survives.
TEST_F(UpdateResolverTest, AnAttachmentKilledBetweenTwoAppliesLosesNothingAndTheNextPostSendsAllOnce)
{
    int opened = 0;
    // SetUp connected before this hook was set, so the one open it counts is the reconnect made by
    // a later apply.
    connection.setAfterConnect([&] { ++opened; });
    openCustomers();
    setName(0, "Bob");
    test::killAttachment(observer, test::attachmentIdOf(connection));
    sent.clear();
    // This failure comes back as an ESqlError thrown from post, not as a reconcile error.
    EXPECT_THROW(setName(1, "Dan"), ESqlError);
    EXPECT_TRUE(sent.empty()) << "the transaction could not even start";
    EXPECT_FALSE(connection.isOpen());
    EXPECT_EQ(data.changeCount(), 1u);
    EXPECT_EQ(customers(), (Rows { "7|Bob|null", "9|null|null" }));

    // Appending row 8 starts an apply that reconnects and sends the pending Dan update together
    // with the insert, each once.
    data.append();
    data.fieldByName("ID").setText("8");
    data.post();
    EXPECT_EQ(opened, 1) << "the next apply opened the connection again";
    EXPECT_EQ(sent.size(), 2u);
    EXPECT_EQ(data.changeCount(), 0u);
    EXPECT_EQ(customers(), (Rows { "7|Bob|null", "8|null|null", "9|Dan|null" }));
}

// Builds a change that waits on a row lock held by another transaction, then kills the attachment
// during that wait. A first failure on row 9 keeps its change pending, so the later post sends two
// statements.
TEST_F(UpdateResolverTest, AnAttachmentKilledWhileAChangeWaitsOnALockLosesNothing)
{
    openCustomers();
    setName(1, "Dan");
    observer.execute("UPDATE CUSTOMER SET NAME = 'Eve' WHERE ID = 9", {}); // the first change must fail once
    setName(1, "Dan2");
    ASSERT_EQ(data.changeCount(), 1u);
    // Puts back the name the pending change of row 9 expects, so that change can now succeed.
    observer.execute("UPDATE CUSTOMER SET NAME = 'Dan' WHERE ID = 9", {});

    SqlConnection locker;
    test::connectTo(locker, database);
    // The locker's uncommitted update holds row 7 until its rollback, so the window's update of
    // row 7 has to wait.
    locker.startTransaction();
    locker.execute("UPDATE CUSTOMER SET NAME = NAME WHERE ID = 7", {});
    const std::int64_t id = test::attachmentIdOf(connection);
    reported.clear();
    statementsSent = 0;
    // The post blocks on the lock, so it runs on another thread while the test thread watches it.
    auto posting = std::async(std::launch::async, [this] { setName(0, "Bob"); });
    // The update of row 9 goes through; the one of row 7 waits for the locker.
    const std::string waiting
        = "SELECT COUNT(*) FROM MON$STATEMENTS WHERE MON$STATE = 1 AND MON$ATTACHMENT_ID = "
        + std::to_string(id);
    // Polls at most 1200 times, waiting up to 50 ms each time, about a minute in all. It stops
    // once both statements have been traced and the query counts one statement of this attachment;
    // the post must not finish in the meantime.
    bool seenWaiting = false;
    for (int i = 0; i < 1200 && !seenWaiting; ++i) {
        seenWaiting = statementsSent == 2 && test::rowsOf(observer, waiting) == Rows { "1" };
        ASSERT_NE(posting.wait_for(std::chrono::milliseconds(50)), std::future_status::ready)
            << "the change did not wait for the lock";
    }
    ASSERT_TRUE(seenWaiting) << "the change of row 7 was never seen waiting on the lock";
    ASSERT_NE(posting.wait_for(std::chrono::milliseconds(0)), std::future_status::ready);
    // Killing the attachment ends the wait. The post then returns within 30 seconds, and get()
    // must not throw because the failure arrives as a reconcile error.
    test::killAttachment(observer, id);
    ASSERT_EQ(posting.wait_for(std::chrono::seconds(30)), std::future_status::ready);
    posting.get();
    // Releases row 7 so the later delete of it can go through.
    locker.rollback();

    EXPECT_FALSE(connection.isOpen());
    // Both changes stay pending: the row 9 update that went through was rolled back with the
    // failed one.
    EXPECT_EQ(data.changeCount(), 2u);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_NE(reported[0].code, 0);
    EXPECT_EQ(customers(), (Rows { "7|Ann|null", "9|Dan|null" }));

    sent.clear();
    goTo(0);
    // The delete replaces row 0's pending update, so the reconnecting apply sends one update for
    // row 9 and one delete for row 7.
    data.deleteRow();
    EXPECT_EQ(sent.size(), 2u);
    EXPECT_EQ(data.changeCount(), 0u);
    EXPECT_EQ(customers(), (Rows { "9|Dan2|null" }));
}

} // namespace
} // namespace dravik
