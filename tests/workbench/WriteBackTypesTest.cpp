/*
 * Checks against a real database that a ClientDataSet, reading through a DataSetProvider from
 * IBQuery1, writes edits, inserts and deletes of every column type back unchanged. Each test opens
 * a select with run, changes fields through their text, and relies on every post and delete
 * applying at once, so the change count returns to zero. The statement trace on the working
 * connection keeps each SQL text with its parameters, while a second connection reads what the
 * server holds. The tests cover locating rows by values and by nulls, keeping an unchanged memo
 * out of updates, the limits of exact numerics, and names containing a quote.
 */
#include "SqlValueText.h"
#include "TestConnection.h"
#include "TestDatabase.h"
#include "connection/SqlConnection.h"
#include "connection/SqlQuery.h"
#include "workbench/ClientDataSet.h"
#include "workbench/DataSetProvider.h"

#include <gtest/gtest.h>

namespace dravik {
namespace {

using Rows = std::vector<std::string>;

// ALLTYPES and ALLTYPES_SAVED share these columns, so the saved copy can be put back with a plain
// INSERT ... SELECT *.
const char* const kColumns = "K INTEGER, C CHAR(6), V VARCHAR(20), S SMALLINT, I INTEGER, B BIGINT,"
                             " N2 NUMERIC(15,2), N4 NUMERIC(18,4), D DOUBLE PRECISION, DT DATE, TM TIME,"
                             " TS TIMESTAMP, NOTE BLOB SUB_TYPE 1";

// Every exact numeric kind, by the storage the server gives it.
const char* const kExactColumns = "S SMALLINT, I INTEGER, B BIGINT, N42 NUMERIC(4,2), D94 DECIMAL(9,4),"
                                  " N93 NUMERIC(9,3), N184 NUMERIC(18,4), N180 NUMERIC(18,0),"
                                  " N1818 NUMERIC(18,18)";

// Big5 "中文" and "你好": the second has trail bytes that are ASCII letters.
const std::string kBig5Old = "\xA4\xA4\xA4\xE5";
const std::string kBig5New = "\xA7\x41\xA6\x6E";

// The window's set-up on a table of every type the write-back sends: the
// provider reads IBQuery1, every post and delete applies at once, a second
// session checks the server.
class WriteBackTypesTest : public ::testing::Test {
protected:
    // Only the working connection is traced; the tests expect sent to hold just the write-back
    // statements, one per applied post or delete.
    void SetUp() override
    {
        test::connectTo(connection, database);
        test::connectTo(observer, database);
        connection.setStatementTrace([this](const std::string& text, const std::vector<SqlValue>& params) {
            sent.push_back(text);
            sentParams.push_back(sqlValueTexts(params));
        });
        data.setProvider(&provider);
        data.setAfterPost([](ClientDataSet& set) { set.apply(0); });
        data.setAfterDelete([](ClientDataSet& set) { set.apply(0); });
    }

    void run(const std::string& sql)
    {
        // The data set is closed before the query it reads; reopening the data set alone must then
        // show the rows of the new text.
        data.close();
        IBQuery1.close();
        IBQuery1.setText(sql);
        data.open();
    }

    // Every field of the current row as the grid shows it.
    Rows shown() const
    {
        Rows texts;
        for (std::size_t f = 0; f < data.fieldCount(); ++f)
            texts.push_back(data.field(f).isNull() ? "null" : data.field(f).displayText());
        return texts;
    }

    void setTexts(const std::vector<std::pair<std::string, std::string>>& values)
    {
        data.edit();
        for (const auto& [name, text] : values)
            data.fieldByName(name).setText(text);
        // Posting triggers the after-post apply, so each call sends at most one statement to the
        // server.
        data.post();
    }

    Rows onServer(const std::string& where)
    {
        // Reading through observer shows what the server holds, apart from anything the program
        // keeps in memory.
        return test::rowsOf(observer, "SELECT * FROM ALLTYPES WHERE " + where);
    }

    // ALLTYPES row 1 holds edge values in every column and row 2 has only K; LIMITS starts with
    // two rows holding only K; the quoted table tests doubled quotes in both a table and a column
    // name.
    test::TestDatabase database { {
        std::string("CREATE TABLE ALLTYPES (") + kColumns + ")",
        "INSERT INTO ALLTYPES VALUES (1, 'ab', '" + kBig5Old
            + "', -32768, -2147483648, -9223372036854775807, -9999999999999.99, -99999999999999.9999, 0.1,"
              " '0001-01-01', '00:00:00.0001', '1899-12-30 23:59:59.9999', 'memo one')",
        "INSERT INTO ALLTYPES (K) VALUES (2)",
        std::string("CREATE TABLE ALLTYPES_SAVED (") + kColumns + ")",
        "INSERT INTO ALLTYPES_SAVED SELECT * FROM ALLTYPES",
        std::string("CREATE TABLE LIMITS (K INTEGER, ") + kExactColumns + ")",
        "INSERT INTO LIMITS (K) VALUES (1)",
        "INSERT INTO LIMITS (K) VALUES (2)",
        "CREATE TABLE \"my \"\"quoted\"\" table\" (K INTEGER, \"x\"\"y\" VARCHAR(10))",
        "INSERT INTO \"my \"\"quoted\"\" table\" VALUES (1, 'a')",
        "INSERT INTO \"my \"\"quoted\"\" table\" VALUES (2, 'b')",
    } };
    SqlConnection connection;
    SqlQuery IBQuery1 { connection };
    DataSetProvider provider { IBQuery1 };
    ClientDataSet data;
    SqlConnection observer;
    Rows sent;
    std::vector<Rows> sentParams;
};

// Every column except K and NOTE gets a value, including a leap day and fractions down to a
// ten-thousandth of a second.
const std::vector<std::pair<std::string, std::string>> kNewValues {
    { "C", "xyz" },
    { "V", kBig5New },
    { "S", "32767" },
    { "I", "2147483647" },
    { "B", "9223372036854775807" },
    { "N2", "9999999999999.99" },
    { "N4", "99999999999999.9999" },
    { "D", "3.14159265358979" },
    { "DT", "2024-02-29" },
    { "TM", "23:59:59.9999" },
    { "TS", "2000-01-01 12:34:56.7891" },
};

// Each row is found by the values it was read with (row 1 by a value in every
// column, row 2 by "is null" in every column but K), takes new values or
// nulls, and reads back the same, through the program and on the server.
TEST_F(WriteBackTypesTest, EveryTypeIsWrittenBackAndReadAgainUnchanged)
{
    run("SELECT * FROM ALLTYPES ORDER BY K");
    EXPECT_EQ(shown()[1], "ab    ") << "CHAR keeps its padding";
    // Row 1 takes the new values, row 2 takes the same values, then row 1 is cleared to nulls:
    // three posts, so three updates.
    setTexts(kNewValues);
    const Rows changed = shown();
    data.next();
    setTexts(kNewValues);
    data.first();
    data.edit();
    for (const auto& [name, text] : kNewValues)
        data.fieldByName(name).clear();
    data.post();
    ASSERT_EQ(data.changeCount(), 0u);
    ASSERT_EQ(sent.size(), 3u);
    // sent[1] is row 2's update; NOTE is unchanged, so it appears in neither the set list nor the
    // where list.
    EXPECT_EQ(sent[1].find("NOTE"), std::string::npos) << "an unchanged memo is in no list: " << sent[1];
    // Row 2 was read with a null TS, so its where list must match it with "is null".
    EXPECT_NE(sent[1].find(" \"TS\" is null"), std::string::npos) << sent[1];

    data.refresh();
    data.first();
    EXPECT_EQ(shown(),
        (Rows { "1", "null", "null", "null", "null", "null", "null", "null", "null", "null", "null", "null",
            "(MEMO)" }));
    data.next();
    // Row 2 shows what row 1 showed after its edit, except K is 2, C is padded to its six
    // characters and NOTE stays null.
    Rows expected = changed;
    expected[0] = "2";
    expected[1] = "xyz   "; // the server pads what was typed
    expected.back() = "null";
    EXPECT_EQ(shown(), expected);
    EXPECT_EQ(expected[2], kBig5New);
    // The server reports TM 23:59:59.9999 in ten-thousandths of a second of the day, 86399.9999 ×
    // 10000 = 863999999, and TS as a day number plus its time, 12:34:56.7891 giving 452967891.
    EXPECT_EQ(onServer("K = 2"),
        (Rows { "2|xyz   |" + kBig5New
            + "|32767|2147483647|9223372036854775807|9999999999999.99|99999999999999.9999|3.14159265358979|"
            + std::to_string(dayNumber(2024, 2, 29)) + "|863999999|" + std::to_string(dayNumber(2000, 1, 1))
            + "+452967891|null" }));
    // Clearing row 1 left NOTE alone, so the server must still hold the original memo.
    EXPECT_EQ(onServer("K = 1 AND C IS NULL AND V IS NULL AND TS IS NULL AND NOTE = 'memo one'").size(), 1u);
}

// One column at a time: a row with a value and a row with a null are each
// updated and then deleted, located by that column and the key.
TEST_F(WriteBackTypesTest, TheWhereListMatchesOnEachType)
{
    struct Case {
        const char* column;
        std::string newText;
    };
    const Case cases[] = { { "C", "q" }, { "V", kBig5New }, { "S", "7" }, { "I", "7" }, { "B", "7" },
        { "N2", "0.07" }, { "N4", "0.0007" }, { "D", "0.7" }, { "DT", "1999-12-31" },
        { "TM", "00:00:00.0007" }, { "TS", "1999-12-31 23:59:59.9993" } };
    // For each column, row 1 is located by its value and row 2 by a null, first for an update and
    // then for a delete.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        run(std::string("SELECT K, ") + c.column + " FROM ALLTYPES ORDER BY K");
        for (int row = 0; row < 2; ++row) {
            data.first();
            // moveBy(row) from the first row selects row 1 on the first pass and row 2 on the
            // second.
            data.moveBy(row);
            setTexts({ { c.column, c.newText } });
        }
        // A change count of zero shows that both updates were applied.
        EXPECT_EQ(data.changeCount(), 0u);
        data.first();
        // After the first row is deleted, the second becomes current, so the second call deletes
        // it, located by the value it was just given.
        data.deleteRow();
        data.deleteRow();
        EXPECT_EQ(data.changeCount(), 0u);
        EXPECT_TRUE(onServer("1 = 1").empty());
        // The saved copy restores both rows, so each case starts from the same data.
        observer.execute("INSERT INTO ALLTYPES SELECT * FROM ALLTYPES_SAVED", {});
    }
}

TEST_F(WriteBackTypesTest, ATextBlobStaysOutOfUpdatesUnlessChangedAndIsSentAsNullByInserts)
{
    run("SELECT K, V, NOTE FROM ALLTYPES ORDER BY K");
    // The first update sets only V; NOTE is unchanged and is left out of both lists.
    setTexts({ { "V", "v" } });
    data.append();
    data.fieldByName("K").setText("3");
    data.post();
    data.first();
    setTexts({ { "NOTE", "memo two" } });
    ASSERT_EQ(data.changeCount(), 0u);
    // The third update locates row 1 by V = 'v', the value written by the first update, and sets
    // only NOTE.
    EXPECT_EQ(sent,
        (Rows { "update \"ALLTYPES\"  set\r\n \"V\" = ?\r\nwhere\r\n \"K\" = ? and\r\n \"V\" = ?\r\n",
            "insert into \"ALLTYPES\"\r\n  (\"K\", \"V\", \"NOTE\")\r\nvalues\r\n  (?, ?, ?)\r\n",
            "update \"ALLTYPES\"  set\r\n \"NOTE\" = ?\r\nwhere\r\n \"K\" = ? and\r\n \"V\" = ?\r\n" }));
    // The insert lists every column, sending nulls for V and for the memo that was never set.
    EXPECT_EQ(sentParams[1], (Rows { "int:3", "null", "null" }));
    // The memo travels as a text blob parameter, followed by the where values K = 1 and V = 'v'.
    EXPECT_EQ(sentParams[2], (Rows { "blob:memo:memo two", "int:1", "text:v" }));
    EXPECT_EQ(test::rowsOf(observer, "SELECT K, V, NOTE FROM ALLTYPES ORDER BY K"),
        (Rows { "1|v|memo two", "2|null|null", "3|null|null" }));
}

// The smallest and largest value of each exact numeric, typed into the grid
// as text: each is posted, written back and read again as typed.
TEST_F(WriteBackTypesTest, EveryExactNumericTakesItsLimitsAsTyped)
{
    struct Limits {
        const char* column;
        const char* smallest;
        const char* largest;
    };
    const Limits limits[] = {
        { "S", "-32768", "32767" },
        { "I", "-2147483648", "2147483647" },
        { "B", "-9223372036854775808", "9223372036854775807" },
        { "N42", "-327.68", "327.67" },
        { "D94", "-214748.3648", "214748.3647" },
        { "N93", "-2147483.648", "2147483.647" },
        { "N184", "-922337203685477.5808", "922337203685477.5807" },
        { "N180", "-9223372036854775808", "9223372036854775807" },
        { "N1818", "-9.223372036854775808", "9.223372036854775807" },
    };
    std::vector<std::pair<std::string, std::string>> smallest;
    std::vector<std::pair<std::string, std::string>> largest;
    // Each expected row starts with its K, 1 for the smallest values and 2 for the largest.
    Rows shownSmallest { "1" };
    std::string onServerSmallest = "1";
    std::string onServerLargest = "2";
    for (const Limits& l : limits) {
        smallest.emplace_back(l.column, l.smallest);
        largest.emplace_back(l.column, l.largest);
        shownSmallest.emplace_back(l.smallest);
        onServerSmallest += std::string("|") + l.smallest;
        onServerLargest += std::string("|") + l.largest;
    }
    run("SELECT * FROM LIMITS ORDER BY K");
    // Typing each limit as text must not throw, for example when parsing or scaling
    // -9223372036854775808 or -9.223372036854775808.
    ASSERT_NO_THROW(setTexts(smallest));
    EXPECT_EQ(shown(), shownSmallest);
    data.next();
    ASSERT_NO_THROW(setTexts(largest));
    EXPECT_EQ(data.changeCount(), 0u);
    // The server must hold every limit exactly as typed, with no rounding or lost scale.
    EXPECT_EQ(test::rowsOf(observer, "SELECT * FROM LIMITS ORDER BY K"), (Rows { onServerSmallest, onServerLargest }));
}

// A table and a column whose names hold a double quote: each quote goes out
// doubled, and a change to the next row follows at once.
TEST_F(WriteBackTypesTest, NamesWithAQuoteAreWrittenBackWithTheQuoteDoubled)
{
    run("SELECT * FROM \"my \"\"quoted\"\" table\" ORDER BY K");
    // The new text contains a quote too, and the row is located by its old value 'a'.
    setTexts({ { "x\"y", "K\"1" } });
    data.next();
    setTexts({ { "x\"y", "c" } });
    EXPECT_EQ(data.changeCount(), 0u);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0],
        "update \"my \"\"quoted\"\" table\"  set\r\n"
        " \"x\"\"y\" = ?\r\n"
        "where\r\n"
        " \"K\" = ? and\r\n"
        " \"x\"\"y\" = ?\r\n");
    EXPECT_EQ(sentParams[0], (Rows { "text:K\"1", "int:1", "text:a" }));
    EXPECT_EQ(test::rowsOf(observer, "SELECT * FROM \"my \"\"quoted\"\" table\" ORDER BY K"),
        (Rows { "1|K\"1", "2|c" }));

    // The inserted row sets only K, so x"y goes out null; the following delete locates row 1 by
    // the value it was given above.
    data.append();
    data.fieldByName("K").setText("3");
    data.post();
    data.first();
    data.deleteRow();
    EXPECT_EQ(data.changeCount(), 0u);
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent[2], "insert into \"my \"\"quoted\"\" table\"\r\n  (\"K\", \"x\"\"y\")\r\nvalues\r\n  (?, ?)\r\n");
    EXPECT_EQ(sent[3], "delete from \"my \"\"quoted\"\" table\" \r\nwhere\r\n \"K\" = ? and\r\n \"x\"\"y\" = ?\r\n");
    EXPECT_EQ(test::rowsOf(observer, "SELECT * FROM \"my \"\"quoted\"\" table\" ORDER BY K"),
        (Rows { "2|c", "3|null" }));
}

} // namespace
} // namespace dravik
