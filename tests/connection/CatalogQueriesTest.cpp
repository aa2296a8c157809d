/*
 * Checks the catalog helpers against a database whose relations include a quoted lower-case name,
 * a Big5 byte name, a 31-byte name and a view. Relation names must come back padded and in the
 * order of the server's GROUP BY. Column names come back sorted and are looked up by value.
 * withNamePadding cuts padding at 31 bytes, and openWholeRelation either leaves the query open or
 * throws.
 */
#include "connection/CatalogQueries.h"
#include "TestConnection.h"
#include "TestDatabase.h"
#include "connection/SqlConnection.h"
#include "connection/SqlError.h"
#include "connection/SqlQuery.h"

#include <gtest/gtest.h>

namespace dravik {
namespace {

using test::connectTo;
using test::TestDatabase;

// Catalog names come back padded to the catalog column's length.
std::string trimmedEnd(std::string text)
{
    // For an empty or all-blank name, find_last_not_of gives npos, and npos + 1 wraps to 0, so the
    // whole text is erased.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

std::vector<std::string> trimmed(std::vector<std::string> names)
{
    for (std::string& name : names)
        name = trimmedEnd(name);
    return names;
}

// "簡繪聽" in Big5. The database and the connection have no character set,
// so the bytes pass untouched; the server keeps names as UNICODE_FSS and
// refuses bytes malformed there, which these happen not to be.
const std::string big5Bytes = "\xC2\xB2\xC3\xB8\xC5\xA5";
const std::string big5Name = "\"" + big5Bytes + "\"";

// The longest name the catalog takes: 31 bytes.
const std::string longName = "ABCDEFGHIJABCDEFGHIJABCDEFGHIJA";

class CatalogQueriesTest : public ::testing::Test {
protected:
    void SetUp() override { connectTo(connection_, database_); }

    TestDatabase database_ { {
        "CREATE TABLE ZEBRA (Z_LAST INTEGER, A_FIRST INTEGER, M_MID INTEGER)",
        "CREATE TABLE \"lower case\" (\"x y\" INTEGER)",
        "CREATE TABLE " + big5Name + " (ID INTEGER)",
        "CREATE VIEW ZEBRA_VIEW AS SELECT A_FIRST FROM ZEBRA",
        "CREATE TABLE \"ALPHA\" (ID INTEGER)",
        "CREATE TABLE " + longName + " (" + longName + " INTEGER, B INTEGER)",
    } };
    SqlConnection connection_;
    SqlQuery query_ { connection_ };
};

TEST_F(CatalogQueriesTest, RelationsAreTheUserTablesAndViewsInTheServersGroupOrder)
{
    const std::vector<std::string> names = readRelationNames(query_);
    // The order is by byte: "ABC..." comes before "ALPHA" because B comes before L, capitals come
    // before lower case, and the Big5 name comes last because its first byte is above any ASCII
    // letter.
    EXPECT_EQ(trimmed(names),
        (std::vector<std::string> { longName, "ALPHA", "ZEBRA", "ZEBRA_VIEW", "lower case", big5Bytes }));
    for (const std::string& name : names)
        EXPECT_EQ(name.size(), 31u) << "padded as a 31-byte name is, no further: " << name;
    EXPECT_TRUE(query_.isOpen()) << "the statement stays open";
    // There are four lines of SQL; the third is not checked here.
    EXPECT_EQ(query_.sql().size(), 4u);
    EXPECT_EQ(query_.sql()[0], "SELECT RDB$RELATION_NAME,COUNT(*) FROM RDB$RELATION_FIELDS");
    EXPECT_EQ(query_.sql()[1], "WHERE RDB$RELATION_NAME NOT LIKE 'RDB$%' ");
    EXPECT_EQ(query_.sql()[3], "GROUP BY RDB$RELATION_NAME");
}

TEST_F(CatalogQueriesTest, ColumnsComeSortedByNameForThePaddedOrTrimmedRelationName)
{
    const std::vector<std::string> relations = readRelationNames(query_);
    SqlQuery columns(connection_);
    const std::vector<std::string> sorted { "A_FIRST", "M_MID", "Z_LAST" };
    // relations[2] is ZEBRA padded to 31 bytes, and the bare name finds the same columns.
    EXPECT_EQ(trimmed(readColumnNames(columns, relations[2])), sorted);
    EXPECT_EQ(trimmed(readColumnNames(columns, "ZEBRA")), sorted);
    EXPECT_EQ(trimmed(readColumnNames(columns, relations[4])), std::vector<std::string> { "x y" });
    EXPECT_EQ(trimmed(readColumnNames(columns, relations[5])), std::vector<std::string> { "ID" });
    // The 31-byte column name has no padding, while "B" gets 30 blanks to reach 31 bytes.
    EXPECT_EQ(readColumnNames(columns, relations[0]),
        (std::vector<std::string> { longName, "B" + std::string(30, ' ') }));
    // The quote does not end a literal, so no relation matches and no columns come back.
    EXPECT_TRUE(readColumnNames(columns, "ZEBRA' OR ''='").empty()) << "the name is a value, not SQL";
}

TEST(CatalogNames, PaddingIsCutAtThirtyOneBytesAndTheNameNever)
{
    const struct {
        std::string padded;
        std::string kept;
    } cases[] = {
        { "CUSTOMER" + std::string(85, ' '), "CUSTOMER" + std::string(23, ' ') },
        { "CUSTOMER" + std::string(23, ' '), "CUSTOMER" + std::string(23, ' ') },
        { "CUSTOMER", "CUSTOMER" },
        { longName + std::string(62, ' '), longName },
        { std::string(40, 'X') + "  ", std::string(40, 'X') },
        { "A B" + std::string(90, ' '), "A B" + std::string(28, ' ') },
        { std::string(93, ' '), std::string(31, ' ') },
        { "", "" },
    };
    // For example, "CUSTOMER" with 85 blanks is 93 bytes and keeps only its first 31. A name of 31
    // bytes or fewer is kept as it is, a longer name loses only its blanks, and a name of nothing
    // but blanks becomes 31 blanks.
    for (const auto& c : cases)
        EXPECT_EQ(withNamePadding(c.padded), c.kept) << "[" << c.padded << "]";
}

TEST_F(CatalogQueriesTest, TheSelectAllStatementStaysOpenOrFailsWithTheServersText)
{
    SqlQuery table(connection_);
    // The name goes into the statement as given, unquoted and with its trailing blank, and the
    // statement ends with CR LF.
    openWholeRelation(table, "ZEBRA ");
    EXPECT_TRUE(table.isOpen());
    EXPECT_EQ(table.commandText(), "SELECT * FROM ZEBRA \r\n");
    // Unquoted, "lower case" does not name the table, so the server refuses the statement; the
    // query is left closed while the connection stays open.
    EXPECT_THROW(openWholeRelation(table, "lower case"), ESqlError);
    EXPECT_FALSE(table.isOpen());
    EXPECT_TRUE(connection_.isOpen());
}

TEST_F(CatalogQueriesTest, ADatabaseWithoutUserRelationsListsNothing)
{
    TestDatabase empty;
    SqlConnection connection;
    connectTo(connection, empty);
    SqlQuery query(connection);
    // A new database holds only system relations, and none of them is listed.
    EXPECT_TRUE(readRelationNames(query).empty());
}

} // namespace
} // namespace dravik
