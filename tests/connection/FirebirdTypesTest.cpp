/*
 * Checks that a value of each column type survives three steps: bound as a parameter, inserted,
 * and read back through SqlQuery. The value is read both as a copy and as a view into the row, and
 * the column description and the server's own text form must match too. Further tests cover blobs
 * larger than one segment, NOT NULL columns under an outer join, errors when a column is read as
 * another kind or past the last index, and the Trim Char setting for CHAR values.
 */
#include "RowValues.h"
#include "SqlColumns.h"
#include "TestConnection.h"
#include "TestDatabase.h"
#include "connection/SqlConnection.h"
#include "connection/SqlQuery.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <optional>

namespace dravik {
namespace {

using test::connectTo;
using test::TestDatabase;
using test::valueAt;
using Kind = SqlColumnKind;

SqlColumn column(Kind kind)
{
    return test::sqlColumn(kind);
}

// bound is what the INSERT parameter carries, and read is what the cursor must give back; the two
// differ where the server converts the value to the column's type.
struct TypeCase {
    std::string type; // as declared in CREATE TABLE
    SqlValue bound;
    SqlValue read;
    SqlColumn described;
    std::optional<std::string> serverText; // the value cast to VARCHAR by the server
};

// By the cases below, day 1 is 0001-01-01 and day 3652059 is 9999-12-31.
constexpr std::int32_t kDay2024_02_29 = 738945; // counting 1 January of year 1 as day 1
// Ticks are ten-thousandths of a second: 12:34:56.789 is 45296 seconds, times 10000 plus 7890,
// which gives 452967890. The 863999999 used below is the last tick of a day, 23:59:59.9999.
constexpr std::uint32_t kTicks12_34_56_789 = 452967890;
const std::string big5 = "\xa4\xa4\xa4\xe5"; // two characters
// The value arrives padded to the column's bytes; the server pads to its characters.
const std::string big5InBuffer = big5 + "  ";
// CHAR(3) with two bytes per character has a 6-byte buffer: the 4 value bytes and 2 blanks, while
// the server's cast pads to 3 characters with a single blank. CHAR(200) likewise has a 400-byte
// buffer: 4 bytes followed by 396 blanks.
const std::string big5InCharOf200 = big5 + std::string(396, ' ');

// The read values show the server's conversions. The double 12.5 in NUMERIC(15,2) reads as 1250 at
// scale 2, and -5 at scale 1 in a scale-2 column reads as -50. A scaled integer in VARCHAR reads
// as the text "-0.5", text in a text blob reads as a blob, and "true" or any nonzero integer in
// BOOLEAN reads as 1. CHAR values come back padded to their declared length.
const TypeCase typeCases[] = {
    { "SMALLINT", SqlScaledInt { -32768, 0 }, SqlScaledInt { -32768, 0 }, column(Kind::Int16), "-32768" },
    { "INTEGER", SqlScaledInt { 2147483647, 0 }, SqlScaledInt { 2147483647, 0 }, column(Kind::Int32),
        "2147483647" },
    { "BIGINT", SqlScaledInt { std::numeric_limits<std::int64_t>::min(), 0 },
        SqlScaledInt { std::numeric_limits<std::int64_t>::min(), 0 }, column(Kind::Int64),
        "-9223372036854775808" },
    { "FLOAT", 1.5, 1.5, column(Kind::Float), std::nullopt },
    { "DOUBLE PRECISION", -1.0 / 3, -1.0 / 3, column(Kind::Float), std::nullopt },
    { "NUMERIC(4,2)", SqlScaledInt { -1234, 2 }, SqlScaledInt { -1234, 2 }, test::decimalColumn(5, 2),
        "-12.34" },
    { "NUMERIC(4,2)", SqlScaledInt { 32767, 2 }, SqlScaledInt { 32767, 2 }, test::decimalColumn(5, 2),
        "327.67" },
    { "NUMERIC(9,3)", SqlScaledInt { 123456789, 3 }, SqlScaledInt { 123456789, 3 },
        test::decimalColumn(10, 3), "123456.789" },
    { "NUMERIC(18,4)", SqlScaledInt { std::numeric_limits<std::int64_t>::max(), 4 },
        SqlScaledInt { std::numeric_limits<std::int64_t>::max(), 4 }, test::decimalColumn(19, 4),
        "922337203685477.5807" },
    { "DECIMAL(18,0)", SqlScaledInt { 42, 0 }, SqlScaledInt { 42, 0 }, test::decimalColumn(19, 0), "42" },
    { "NUMERIC(15,2)", 12.5, SqlScaledInt { 1250, 2 }, test::decimalColumn(19, 2), "12.50" },
    { "NUMERIC(9,2)", SqlScaledInt { -5, 1 }, SqlScaledInt { -50, 2 }, test::decimalColumn(10, 2), "-0.50" },
    { "DATE", SqlDate { 1 }, SqlDate { 1 }, column(Kind::Date), "0001-01-01" },
    { "DATE", SqlDate { kDay2024_02_29 }, SqlDate { kDay2024_02_29 }, column(Kind::Date), "2024-02-29" },
    { "DATE", SqlDate { 3652059 }, SqlDate { 3652059 }, column(Kind::Date), "9999-12-31" },
    { "TIME", SqlTime { 0 }, SqlTime { 0 }, column(Kind::Time), "00:00:00.0000" },
    { "TIME", SqlTime { 863999999 }, SqlTime { 863999999 }, column(Kind::Time), "23:59:59.9999" },
    { "TIMESTAMP", DayTicks { kDay2024_02_29, kTicks12_34_56_789 },
        DayTicks { kDay2024_02_29, kTicks12_34_56_789 }, column(Kind::Timestamp),
        "2024-02-29 12:34:56.7890" },
    { "CHAR(5)", SqlText { "ab" }, SqlText { "ab   " }, test::textColumn(5, true), "ab   " },
    { "VARCHAR(10)", SqlText { "" }, SqlText { "" }, test::textColumn(10, false), "" },
    { "VARCHAR(10)", SqlText { "hello" }, SqlText { "hello" }, test::textColumn(10, false), "hello" },
    { "VARCHAR(10)", SqlScaledInt { -5, 1 }, SqlText { "-0.5" }, test::textColumn(10, false), "-0.5" },
    { "CHAR(3) CHARACTER SET BIG_5", SqlText { big5 }, SqlText { big5InBuffer }, test::textColumn(3, true, 2),
        big5 + " " },
    { "BLOB SUB_TYPE 1", SqlBlob { "line 1\r\nline 2", true }, SqlBlob { "line 1\r\nline 2", true },
        test::blobColumn(true), std::nullopt },
    { "BLOB SUB_TYPE 1", SqlText { "from text" }, SqlBlob { "from text", true }, test::blobColumn(true),
        std::nullopt },
    { "BLOB SUB_TYPE 0", SqlBlob { std::string_view("\0\x01\xff", 3), false },
        SqlBlob { std::string_view("\0\x01\xff", 3), false }, test::blobColumn(false), std::nullopt },
    { "CHAR(200) CHARACTER SET BIG_5", SqlText { big5 }, SqlText { big5InCharOf200 },
        test::textColumn(200, true, 2), std::nullopt },
    { "VARCHAR(100) CHARACTER SET UTF8", SqlText { "\xe4\xb8\xad" }, SqlText { "\xe4\xb8\xad" },
        test::textColumn(100, false, 4), std::nullopt },
    { "BOOLEAN", SqlText { "true" }, SqlScaledInt { 1, 0 }, column(Kind::Boolean), "TRUE" },
    { "BOOLEAN", SqlScaledInt { 0, 0 }, SqlScaledInt { 0, 0 }, column(Kind::Boolean), "FALSE" },
    { "BOOLEAN", SqlScaledInt { 7, 0 }, SqlScaledInt { 1, 0 }, column(Kind::Boolean), "TRUE" },
    { "BOOLEAN", SqlNull {}, SqlNull {}, column(Kind::Boolean), std::nullopt },
    { "INTEGER", SqlNull {}, SqlNull {}, column(Kind::Int32), std::nullopt },
    { "CHAR(5)", SqlNull {}, SqlNull {}, test::textColumn(5, true), std::nullopt },
    { "TIMESTAMP", SqlNull {}, SqlNull {}, column(Kind::Timestamp), std::nullopt },
    { "BLOB SUB_TYPE 1", SqlNull {}, SqlNull {}, test::blobColumn(true), std::nullopt },
};

class FirebirdTypesTest : public ::testing::Test {
protected:
    void SetUp() override { connectTo(connection_, database_); }

    TestDatabase database_;
    SqlConnection connection_;
};

TEST_F(FirebirdTypesTest, EveryTypeRoundTripsThroughParametersAndTheCursor)
{
    int table = 0;
    for (const TypeCase& c : typeCases) {
        // The names T1, T2 and so on give each case its own table within one database.
        const std::string name = "T" + std::to_string(++table);
        SCOPED_TRACE(name + " " + c.type);
        connection_.execute("CREATE TABLE " + name + " (V " + c.type + ")", {});
        // Exactly one row must be inserted.
        ASSERT_EQ(connection_.execute("INSERT INTO " + name + " (V) VALUES (?)", { c.bound }), 1);

        SqlQuery query(connection_);
        // Blob columns select NULL instead of a cast, so the query still has two columns; their
        // server text is never compared.
        const std::string cast = c.described.kind == Kind::Blob ? "NULL" : "CAST(V AS VARCHAR(60))";
        query.setText("SELECT V, " + cast + " FROM " + name);
        query.open();
        ASSERT_FALSE(query.eof());
        EXPECT_EQ(query.columns()[0], c.described);
        EXPECT_EQ(valueAt(query.row(), query.columns()[0], 0), c.read);
        // The view reads the value where it lies in the row; a blob has no such form, so its view
        // is empty.
        if (const SqlValueView view = query.row().valueView(0); c.described.kind != Kind::Blob)
            EXPECT_EQ(test::valueOf(view, query.columns()[0]), c.read) << "read from its place";
        else
            EXPECT_EQ(view.form(), SqlValueView::Form::none);
        if (c.serverText) {
            EXPECT_EQ(query.row().asBytes(1), *c.serverText);
        }
        query.next();
        // Each table holds exactly one row.
        EXPECT_TRUE(query.eof());
    }
}

// In text-only mode, the bytes cycle through capitals in steps of 7 (i = 0 gives 'A', i = 1 gives
// 'H'), with a newline at every 80th byte. Otherwise, i * 31 wraps through all 256 byte values,
// zero included, because 31 is odd.
std::string sampleBytes(std::size_t size, bool textOnly)
{
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = textOnly ? static_cast<char>(i % 80 == 79 ? '\n' : 'A' + (i * 7) % 26)
                            : static_cast<char>(i * 31);
    return bytes;
}

TEST_F(FirebirdTypesTest, BlobValuesLargerThanASegmentComeBackWhole)
{
    connection_.execute("CREATE TABLE B (MEMO BLOB SUB_TYPE 1, DATA BLOB SUB_TYPE 0)", {});
    // The values are 204817 and 307200 bytes, far more than one segment, so reading them must join
    // many segments.
    const std::string memo = sampleBytes(200 * 1024 + 17, true);
    const std::string data = sampleBytes(300 * 1024, false);
    connection_.execute("INSERT INTO B VALUES (?, ?)", { SqlBlob { memo, true }, SqlBlob { data, false } });
    connection_.execute("INSERT INTO B VALUES (?, NULL)", { SqlBlob { "short", true } });

    SqlQuery query(connection_);
    query.setText("SELECT MEMO, DATA, OCTET_LENGTH(MEMO) FROM B");
    query.open();
    EXPECT_EQ(query.row().asBytes(0), memo);
    EXPECT_EQ(query.row().asBytes(1), data);
    // OCTET_LENGTH shows the server stored the full length.
    EXPECT_EQ(query.row().asInt64(2), static_cast<std::int64_t>(memo.size()));
    query.next();
    EXPECT_EQ(query.row().asBytes(0), "short") << "the next row's value replaces the large one";
    EXPECT_TRUE(query.row().isNull(1));
    // A null blob reads as empty bytes; only isNull tells it apart from an empty value.
    EXPECT_EQ(query.row().asBytes(1), "");
}

TEST_F(FirebirdTypesTest, NotNullColumnsAreReportedSoAndReadAsNeverNull)
{
    connection_.execute("CREATE TABLE N (A INTEGER NOT NULL, B INTEGER, C VARCHAR(5) NOT NULL, D BLOB)", {});
    connection_.execute("INSERT INTO N VALUES (1, NULL, 'x', NULL)", {});
    connection_.execute("INSERT INTO N VALUES (2, 5, '', 'y')", {});
    SqlQuery query(connection_);
    // The outer join makes the NOT NULL columns of N nullable in its second stream.
    query.setText("SELECT N.A, N.B, N.C, N.D, M.A, M.C FROM N LEFT JOIN N M ON M.A = N.A + 1 ORDER BY N.A");
    query.open();
    std::vector<bool> nullable;
    for (const SqlColumn& c : query.columns())
        nullable.push_back(c.nullable);
    // A and C are NOT NULL in N; B and D may be null, and so may both columns of the joined M.
    EXPECT_EQ(nullable, (std::vector<bool> { false, true, false, true, true, true }));
    // Index 6 is past the six columns, so asking about it throws.
    EXPECT_THROW(query.row().isNull(6), SqlDriverError);
    std::vector<std::vector<bool>> nulls;
    for (; !query.eof(); query.next()) {
        nulls.emplace_back();
        for (std::size_t i = 0; i < query.columns().size(); ++i)
            nulls.back().push_back(query.row().isNull(i));
    }
    // Row 1 joins to A = 2 and has its own B and D null; row 2 finds no row with A = 3, so both M
    // columns are null.
    EXPECT_EQ(nulls,
        (std::vector<std::vector<bool>> {
            { false, true, false, true, false, false }, { false, false, false, false, true, true } }));
}

TEST_F(FirebirdTypesTest, ReadingAColumnAsAnotherKindFails)
{
    SqlQuery query(connection_);
    query.setText("SELECT 1, 'a', CURRENT_DATE FROM RDB$DATABASE");
    query.open();
    // Reading an integer as bytes, text as an integer, or a date as a time each throws, and so
    // does asking about index 3, which is past the three columns.
    EXPECT_THROW(query.row().asBytes(0), SqlDriverError);
    EXPECT_THROW(query.row().asInt64(1), SqlDriverError);
    EXPECT_THROW(query.row().asTime(2), SqlDriverError);
    EXPECT_THROW(query.row().isNull(3), SqlDriverError);
    // Reading an integer as a double is allowed.
    EXPECT_DOUBLE_EQ(query.row().asDouble(0), 1.0);
}

TEST_F(FirebirdTypesTest, TrimCharDropsTheBlanksOfCharValuesOnlyWhenAsked)
{
    connection_.execute("CREATE TABLE C (F CHAR(6), V VARCHAR(6))", {});
    connection_.execute("INSERT INTO C VALUES ('ab', 'cd  ')", {});
    for (const bool trim : { false, true }) {
        // The setting is changed while the connection is closed, and the query below opens it
        // again.
        connection_.close();
        connection_.params().set("Trim Char", trim ? "True" : "False");
        SqlQuery query(connection_);
        query.setText("SELECT F, V FROM C");
        query.open();
        // CHAR(6) holds 'ab' padded to six bytes, and Trim Char drops those blanks; the VARCHAR
        // value keeps its own trailing blanks either way.
        EXPECT_EQ(query.row().asBytes(0), trim ? "ab" : "ab    ");
        EXPECT_EQ(query.row().asBytes(1), "cd  ");
        // The in-place view follows the same setting.
        EXPECT_EQ(query.row().valueView(0).asBytes(), trim ? "ab" : "ab    ");
        EXPECT_EQ(query.row().valueView(1).asBytes(), "cd  ");
    }
}

} // namespace
} // namespace dravik
