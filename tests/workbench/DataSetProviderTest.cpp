/*
 * Runs DataSetProvider against a real test database, with a ClientDataSet reading through it from
 * one SqlQuery on one connection. Each test loads a statement through run and checks field
 * definitions, display texts and which cursors stay open. The provider closes only a statement it
 * opened itself and keeps it prepared. Further tests cover ORDER BY turning into kept parameters,
 * write-back, refresh, refused statements, progress callbacks that stop a load, large loads and a
 * connection the server ends. Server-side counts are read from the monitoring tables on a separate
 * connection.
 */
#include "workbench/DataSetProvider.h"
#include "TestConnection.h"
#include "TestDatabase.h"
#include "connection/SqlConnection.h"
#include "connection/SqlError.h"
#include "connection/SqlQuery.h"
#include "workbench/ClientDataSet.h"
#include "workbench/DefaultOrder.h"

#include <gtest/gtest.h>

namespace dravik {
namespace {

using test::connectTo;
using test::TestDatabase;

// The main window's set-up: the provider reads IBQuery1 on the connection,
// the result set reads the provider.
class DataSetProviderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        connectTo(connection, database);
        // The result set reads through the provider from here on, so every open of data goes to
        // query.
        data.setProvider(&provider);
    }

    // Loads a statement as "ExecSQL" does: close, new text, open.
    void run(const std::string& sql)
    {
        // Closing the result set alone leaves open a query the provider did not open, so the query
        // is closed too before its text changes.
        data.close();
        query.close();
        query.setText(sql);
        data.open();
    }

    std::vector<std::string> fieldNames() const
    {
        std::vector<std::string> names;
        for (const FieldDef& f : data.fieldDefs())
            names.push_back(f.name);
        return names;
    }

    std::vector<std::string> column(std::size_t field) const
    {
        std::vector<std::string> texts;
        for (std::size_t i = 0; i < data.recordCount(); ++i)
            texts.push_back(data.displayText(i, field));
        return texts;
    }

    // A number the server reports about the database, read on a connection of its own.
    std::int64_t serverCount(const std::string& sql)
    {
        // A separate connection keeps this count's own statement and transaction out of the
        // attachment being counted.
        SqlConnection other;
        connectTo(other, database);
        SqlQuery count(other);
        count.setText(sql);
        count.open();
        return count.row().asInt64(0);
    }

    std::int64_t attachmentId()
    {
        SqlQuery id(connection);
        id.setText("SELECT CURRENT_CONNECTION FROM RDB$DATABASE");
        id.open();
        return id.row().asInt64(0);
    }

    // Statements of the connection with an open cursor, and its transactions,
    // as the server sees them.
    std::int64_t openCursors(std::int64_t attachment)
    {
        return serverCount("SELECT COUNT(*) FROM MON$STATEMENTS WHERE MON$STATE <> 0 AND MON$ATTACHMENT_ID = "
            + std::to_string(attachment));
    }
    std::int64_t transactions(std::int64_t attachment)
    {
        return serverCount(
            "SELECT COUNT(*) FROM MON$TRANSACTIONS WHERE MON$ATTACHMENT_ID = " + std::to_string(attachment));
    }

    // Three rows spread NULLs across every column. BIG5 is a 200-character column in a two-byte
    // character set.
    TestDatabase database { {
        "CREATE TABLE T (ID INTEGER NOT NULL, NAME VARCHAR(20), CODE CHAR(4), AMOUNT NUMERIC(15,2),"
        " NOTE BLOB SUB_TYPE 1, DATA BLOB SUB_TYPE 0, DONE BOOLEAN, BIG5 CHAR(200) CHARACTER SET BIG_5)",
        "INSERT INTO T VALUES (1, 'Ann', 'a', 12.5, 'memo', NULL, TRUE, NULL)",
        "INSERT INTO T VALUES (2, 'Bob', NULL, -0.25, NULL, x'00FF', FALSE, NULL)",
        "INSERT INTO T VALUES (3, NULL, 'cc', NULL, NULL, NULL, NULL, NULL)",
    } };
    // Declared after the database and in this order because each later member takes the one before
    // it. They are built after the one they use and destroyed before it.
    SqlConnection connection;
    SqlQuery query { connection };
    DataSetProvider provider { query };
    ClientDataSet data;
};

TEST_F(DataSetProviderTest, EveryRowArrivesWithItsFieldsAndTheCursorIsClosedRightAfter)
{
    run("SELECT * FROM T ORDER BY ID");
    EXPECT_EQ(fieldNames(),
        (std::vector<std::string> { "ID", "NAME", "CODE", "AMOUNT", "NOTE", "DATA", "DONE", "BIG5" }));
    const std::vector<FieldDef>& f = data.fieldDefs();
    EXPECT_TRUE(f[0].required);
    EXPECT_FALSE(f[1].required);
    EXPECT_EQ(f[1].size, 20);
    EXPECT_TRUE(f[2].fixedLength);
    // NUMERIC(15,2) gives ftFMTBcd, as describeField does for a precision beyond a BCD's.
    EXPECT_EQ(f[3].type, FieldType::ftFMTBcd);
    EXPECT_EQ(f[4].type, FieldType::ftMemo);
    EXPECT_EQ(f[5].type, FieldType::ftBlob);
    EXPECT_EQ(f[6].type, FieldType::ftBoolean);
    EXPECT_EQ(f[7].size, 400);

    EXPECT_EQ(column(0), (std::vector<std::string> { "1", "2", "3" }));
    EXPECT_EQ(column(1), (std::vector<std::string> { "Ann", "Bob", "" }));
    EXPECT_EQ(column(2), (std::vector<std::string> { "a   ", "", "cc  " })) << "CHAR keeps its padding";
    EXPECT_EQ(column(3), (std::vector<std::string> { "12.50", "-0.25", "" }));
    // Upper case marks a value that is present: row 1 has a memo, so it reads "(MEMO)" while the
    // NULLs read "(Memo)". Blobs follow the same rule.
    EXPECT_EQ(column(4), (std::vector<std::string> { "(MEMO)", "(Memo)", "(Memo)" }));
    EXPECT_EQ(column(5), (std::vector<std::string> { "(Blob)", "(BLOB)", "(Blob)" }));
    EXPECT_EQ(column(6), (std::vector<std::string> { "True", "False", "" }));
    // The length is given because the value holds a zero byte, which would end a plain C string.
    EXPECT_EQ(data.recordAt(1).asBytes(5), std::string("\0\xff", 2));

    EXPECT_FALSE(query.isOpen()) << "the provider opened the statement, so it closed it";
    EXPECT_TRUE(query.isPrepared()) << "its preparation stays for a refresh and the write-back";
    const std::int64_t attachment = attachmentId();
    EXPECT_EQ(openCursors(attachment), 0);
    // No open cursor and no transaction remain on the server once the load has finished.
    EXPECT_EQ(transactions(attachment), 0);
}

TEST_F(DataSetProviderTest, TextValuesArriveAsTheirBytesUpToTheBytesTheServerSends)
{
    // 200 Big5 characters take 400 bytes; bytes invalid in the code page are kept as they came.
    std::string big5;
    for (int i = 0; i < 200; ++i)
        big5 += "\xa4\xa4";
    const std::string invalid = "\xff\x80\xfe";
    // Both values are bound as raw bytes, so the invalid sequence reaches the server unchanged.
    connection.execute(
        "UPDATE T SET BIG5 = ?, NAME = ? WHERE ID = 1", { SqlText { big5 }, SqlText { invalid } });
    run("SELECT ID, BIG5, NAME FROM T WHERE ID = 1");
    ASSERT_EQ(data.recordCount(), 1u);
    EXPECT_EQ(data.recordAt(0).asBytes(1), big5);
    EXPECT_EQ(data.displayText(0, 2), invalid);
    data.edit();
    // The replacement keeps 400 bytes, exactly the field size taken from the byte length.
    data.fieldByName("BIG5").setBytes("\xa4\xa5" + big5.substr(2));
    EXPECT_NO_THROW(data.post()) << "a value of 400 bytes fits a field of 400";
}

struct OrderCase {
    const char* orderBy;
    std::vector<SortField> keys;
    // keys hold a field index and a descending flag.
    std::vector<std::string> ids; // in the order the result set keeps
};

const OrderCase orderCases[] = {
    { "", {}, { "1", "2", "3" } },
    { "ORDER BY NAME DESC", { { 1, true } }, { "2", "1", "3" } },
    { "ORDER BY 2 DESCENDING, ID", { { 1, true }, { 0, false } }, { "2", "1", "3" } },
    { "ORDER BY CODE ASC, 1 DESC", { { 2, false }, { 0, true } }, { "2", "1", "3" } },
    { "ORDER BY T.NAME", { { 1, false } }, { "3", "1", "2" } },
    { "ORDER BY UPPER(NAME)", {}, { "3", "1", "2" } },
};

TEST_F(DataSetProviderTest, OrderByGivesTheDefaultOrderAndTheLocaleFollows)
{
    for (const OrderCase& c : orderCases) {
        SCOPED_TRACE(c.orderBy);
        run(std::string("SELECT ID, NAME, CODE FROM T ") + c.orderBy);
        std::vector<KeptParam> expected;
        if (!c.keys.empty())
            expected.push_back(defaultOrderParam(c.keys));
        // The locale parameter is always kept, last, even when the statement gives no order.
        expected.push_back({ "LCID", 0x00010004, std::string(4, '\0') });
        EXPECT_EQ(data.params(), expected);
        EXPECT_EQ(column(0), c.ids);
    }
}

TEST_F(DataSetProviderTest, RowsOfADescendingOrderStayInItAfterAPost)
{
    run("SELECT ID, NAME FROM T WHERE NAME IS NOT NULL ORDER BY NAME DESC");
    ASSERT_EQ(column(1), (std::vector<std::string> { "Bob", "Ann" }));
    // Ann is last in descending order. Renamed to Cy, it moves ahead of Bob.
    data.last();
    data.edit();
    data.fieldByName("NAME").setText("Cy");
    data.post();
    EXPECT_EQ(column(1), (std::vector<std::string> { "Cy", "Bob" }));
    EXPECT_EQ(data.currentIndex(), 0u) << "the posted row stays current at its new place";
}

TEST_F(DataSetProviderTest, RepeatedColumnNamesGetNumbers)
{
    run("SELECT A.ID, B.ID, A.NAME AS ID_1, 1 AS ABCDEFGHIJKLMNOPQRSTUVWXYZ01234, "
        "2 AS ABCDEFGHIJKLMNOPQRSTUVWXYZ01234 FROM T A JOIN T B ON B.ID = A.ID");
    // ID_1 is taken by B.ID, so the alias ID_1 becomes ID_1_1. The 31-character name gets "_1"
    // appended without being shortened.
    EXPECT_EQ(fieldNames(),
        (std::vector<std::string> { "ID", "ID_1", "ID_1_1", "ABCDEFGHIJKLMNOPQRSTUVWXYZ01234",
            "ABCDEFGHIJKLMNOPQRSTUVWXYZ01234_1" }));
    EXPECT_EQ(data.recordCount(), 3u);
}

TEST_F(DataSetProviderTest, AppliedChangesGoToTheTableTheStatementReads)
{
    run("SELECT ID, NAME FROM T ORDER BY ID");
    data.edit();
    data.fieldByName("NAME").setText("Anne");
    data.post();
    // The zero return and empty change log show the edit was written. The count runs on another
    // connection, so the write was committed.
    EXPECT_EQ(data.apply(0), 0);
    EXPECT_EQ(data.changeCount(), 0u);
    EXPECT_EQ(serverCount("SELECT COUNT(*) FROM T WHERE ID = 1 AND NAME = 'Anne'"), 1);
}

TEST_F(DataSetProviderTest, ARefreshRunsTheStatementAgain)
{
    run("SELECT ID, NAME FROM T ORDER BY ID");
    connection.execute("UPDATE T SET NAME = 'Zed' WHERE ID = 3", {});
    data.refresh();
    EXPECT_EQ(column(1), (std::vector<std::string> { "Ann", "Bob", "Zed" }));
    // The refresh opens the statement again and closes it after reading, as a first load does.
    EXPECT_FALSE(query.isOpen());
}

TEST_F(DataSetProviderTest, AStatementOpenedByOthersIsReadButLeftOpen)
{
    query.setText("SELECT ID FROM T ORDER BY ID");
    query.open();
    // The query is already open, so the provider reads it as it stands.
    data.open();
    EXPECT_EQ(column(0), (std::vector<std::string> { "1", "2", "3" }));
    EXPECT_TRUE(query.isOpen());
    data.close();
    // Closing data leaves this query open because the provider did not open it.
    EXPECT_TRUE(query.isOpen()) << "the reset closes only what the provider opened";
    query.close();
}

TEST_F(DataSetProviderTest, ANonQueryIsExecutedThenRefusedAndLeavesTheResultSetClosed)
{
    // SELECT appears only inside a literal. The statement still runs as an update and is refused
    // for returning no cursor.
    query.setText("UPDATE T SET NAME = 'SELECT' WHERE ID = 1");
    try {
        data.open();
        FAIL() << "opened";
    } catch (const ESqlError& error) {
        EXPECT_STREQ(error.what(), "Cursor not returned from Query");
    }
    EXPECT_FALSE(data.active());
    // The update stays committed even though opening the result set failed.
    EXPECT_EQ(serverCount("SELECT COUNT(*) FROM T WHERE NAME = 'SELECT'"), 1) << "the update was committed";
}

TEST_F(DataSetProviderTest, AStatementTheServerRefusesLeavesTheResultSetClosed)
{
    // The cases are an unknown column, an unbound parameter and empty text. Each run starts from
    // the state the previous failure left.
    for (const char* sql : { "SELECT NOPE FROM T", "SELECT * FROM T WHERE ID = :P", "" }) {
        SCOPED_TRACE(sql);
        EXPECT_THROW(run(sql), ESqlError);
        EXPECT_FALSE(data.active());
        EXPECT_FALSE(query.isOpen());
    }
}

TEST_F(DataSetProviderTest, ProgressComesInBatchesAndAnErrorFromItStopsTheLoadKeepingTheRowsRead)
{
    connection.execute("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 1300) DO BEGIN "
                       "INSERT INTO T (ID) VALUES (:I + 10); I = I + 1; END END",
        {});
    // 1300 inserted rows plus the 3 seeded ones.
    const std::uint32_t total = 1303;
    std::vector<std::uint32_t> reports;
    data.setLoadProgress([&](std::uint32_t rows) { reports.push_back(rows); });
    run("SELECT ID FROM T");
    // Reports come at zero, after each full batch and once with the total. This list therefore
    // holds only while 1303 lies beyond two batches and within three.
    EXPECT_EQ(reports,
        (std::vector<std::uint32_t> { 0, RecordSink::kBatchRows, 2 * RecordSink::kBatchRows, total }));
    EXPECT_EQ(data.recordCount(), total);

    struct Stop { };
    data.setLoadProgress({});
    // The thrown Stop does not escape run. The load ends marked partial with exactly one batch
    // kept, and the cursor and transaction are closed.
    data.setLoadProgress([](std::uint32_t rows) {
        if (rows >= RecordSink::kBatchRows)
            throw Stop {};
    });
    run("SELECT ID FROM T");
    EXPECT_TRUE(data.partial());
    EXPECT_EQ(data.recordCount(), RecordSink::kBatchRows) << "the rows read before it stopped";
    EXPECT_FALSE(query.isOpen());
    const std::int64_t attachment = attachmentId();
    EXPECT_EQ(openCursors(attachment), 0) << "the server's cursor was closed";
    EXPECT_EQ(transactions(attachment), 0) << "and its transaction ended";
}

TEST_F(DataSetProviderTest, FiveHundredColumnsArriveInOrder)
{
    // Builds columns C1 to C500 whose values are three times their number, so field f must show (f
    // + 1) * 3.
    std::string create = "CREATE TABLE W (";
    std::string values;
    for (int i = 1; i <= 500; ++i) {
        create += (i > 1 ? ", C" : "C") + std::to_string(i) + " INTEGER";
        values += (i > 1 ? ", " : "") + std::to_string(i * 3);
    }
    connection.execute(create + ")", {});
    connection.execute("INSERT INTO W VALUES (" + values + ")", {});
    run("SELECT * FROM W");
    ASSERT_EQ(data.fieldCount(), 500u);
    EXPECT_EQ(data.fieldDefs()[499].name, "C500");
    for (std::size_t f = 0; f < 500; ++f)
        ASSERT_EQ(data.displayText(0, f), std::to_string((f + 1) * 3)) << f;
}

TEST_F(DataSetProviderTest, AHundredThousandRowsWithBlobsArriveWhole)
{
    connection.execute(
        "CREATE TABLE M (ID INTEGER NOT NULL, NOTE BLOB SUB_TYPE 1, DATA BLOB SUB_TYPE 0)", {});
    // Every thousandth row gets a two-byte blob and the rest NULL. Rows 0 and 4711 then show
    // "(BLOB)" and "(Blob)".
    connection.execute("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 100000) DO BEGIN "
                       "INSERT INTO M VALUES (:I, 'note ' || :I, IIF(MOD(:I, 1000) = 0, x'00FF', NULL)); "
                       "I = I + 1; END END",
        {});
    run("SELECT * FROM M ORDER BY ID");
    ASSERT_EQ(data.recordCount(), 100000u);
    for (const std::size_t row : { 0u, 4711u, 99999u }) {
        EXPECT_EQ(data.recordAt(row).asBytes(1), "note " + std::to_string(row));
        EXPECT_EQ(data.displayText(row, 2), row % 1000 == 0 ? "(BLOB)" : "(Blob)");
    }
    EXPECT_FALSE(query.isOpen());
}

// The server ends the attachment, as an administrator does through the
// monitoring tables.
void killAttachment(SqlConnection& admin, std::int64_t attachment)
{
    // Deleting an attachment's row from MON$ATTACHMENTS makes the server end that attachment.
    admin.execute("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = " + std::to_string(attachment), {});
}

TEST_F(DataSetProviderTest, AConnectionTheServerEndedKeepsTheRowsReadWithItsReasonAndTheNextRunConnectsAgain)
{
    SqlConnection admin;
    connectTo(admin, database);
    connection.execute("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 20000) DO BEGIN "
                       "INSERT INTO T (ID, NAME) VALUES (:I + 10, 'row ' || :I); I = I + 1; END END",
        {});
    const std::int64_t attachment = attachmentId();
    // Runs on the admin connection when the first full batch arrives. The rows read so far stay
    // and the rest never arrive.
    data.setLoadProgress([&](std::uint32_t rows) {
        if (rows == RecordSink::kBatchRows)
            killAttachment(admin, attachment);
    });
    run("SELECT * FROM T"); // killed while the rows arrive
    EXPECT_TRUE(data.partial());
    EXPECT_GE(data.recordCount(), RecordSink::kBatchRows);
    EXPECT_LT(data.recordCount(), 20003u);
    // The reason reported by the server is kept, and the test expects "shutdown" in it.
    EXPECT_NE(data.stopReason().find("shutdown"), std::string::npos) << data.stopReason();
    EXPECT_FALSE(query.isOpen());

    EXPECT_FALSE(connection.isOpen()) << "a dropped connection counts as closed";

    // The callback is cleared so the second run is not ended too. Its different attachment id
    // shows it reconnected.
    data.setLoadProgress({});
    run("SELECT * FROM T");
    EXPECT_EQ(data.recordCount(), 20003u) << "the next run opens the connection again";
    EXPECT_NE(attachmentId(), attachment);
}

} // namespace
} // namespace dravik
