/*
 * Checks three functions that read table names out of statements. tableNameOf returns the first
 * name after FROM, upper-casing unquoted parts and keeping quoted parts as written.
 * quoteIdentifier wraps a name in the driver's quote and doubles that quote inside, and
 * quotedTableNameOf combines the two into the name the generated statements carry. An empty result
 * means no name was found, as when a tab directly follows FROM, when WHERE follows FROM, or when
 * there is no FROM at all.
 */
#include "workbench/TableName.h"
#include "connection/SqlIdentifier.h"

#include <gtest/gtest.h>

#include <string>

namespace dravik {
namespace {

struct NameCase {
    std::string text;
    std::string name;
};

// Prints the statement as a quoted, escaped string, so gtest's failure output shows tabs and line
// breaks.
void PrintTo(const NameCase& c, std::ostream* os)
{
    *os << testing::PrintToString(c.text);
}

class TableNameTest : public testing::TestWithParam<NameCase> { };

TEST_P(TableNameTest, FindsName)
{
    EXPECT_EQ(tableNameOf(GetParam().text), GetParam().name);
}

// FIRST/SKIP counts, trailing blanks and a trailing ';' do not reach the name. A qualifier joins
// its parts with '.', and each part is upper-cased only when unquoted, while a quoted "A.B" stays
// one name with its dot. A comment or number after FROM is passed over, and an alias, a second
// table or a UNION leave the first table as the name.
INSTANTIATE_TEST_SUITE_P(Statements, TableNameTest,
    testing::Values(NameCase { "SELECT FIRST 100 SKIP 0  * FROM CUSTOMER\r\n", "CUSTOMER" },
        NameCase { "SELECT * FROM CUSTOMER                       \r\n", "CUSTOMER" },
        NameCase { "SELECT * FROM CUSTOMER;\r\n", "CUSTOMER" },
        NameCase { "SELECT * FROM customer\r\n", "CUSTOMER" },
        NameCase { "select * from Customer where id = 1", "CUSTOMER" },
        NameCase { "SELECT * FROM \"customer\"", "customer" }, NameCase { "SELECT * FROM \"s\".t", "s.T" },
        NameCase { "SELECT * FROM s.\"t\"", "S.t" },
        NameCase { "SELECT * FROM ab\xA4\x40"
                   "cd",
            "AB\xA4\x40"
            "CD" },
        NameCase { "SELECT * FROM \"A.B\"\r\n", "A.B" },
        NameCase { "SELECT * FROM 'CUST''OMER'", "CUST'OMER" },
        NameCase { "SELECT * FROM S.CUSTOMER", "S.CUSTOMER" },
        NameCase { "SELECT * FROM \"S\".\"T\" X", "S.T" },
        // The ";" is only taken off the first part of a qualified name.
        NameCase { "SELECT * FROM S.T;", "S.T;" },
        NameCase { "SELECT * FROM CUSTOMER C, ORDERS O WHERE C.ID = O.ID", "CUSTOMER" },
        NameCase { "SELECT COUNT(*) FROM CUSTOMER", "CUSTOMER" },
        NameCase { "SELECT * FROM /* c */ 100 CUSTOMER", "CUSTOMER" },
        NameCase { "SELECT A FROM T1 UNION SELECT A FROM T2", "T1" },
        NameCase { "SELECT * FROM \"CUSTOMER", "\"CUSTOMER" }, NameCase { "SELECT * FROM\tCUSTOMER", "" },
        NameCase { "SELECT * FROM \tCUSTOMER", "\tCUSTOMER" }, NameCase { "SELECT * FROM WHERE X = 1", "" },
        NameCase { "SELECT * FROM FROM T", "T" }, NameCase { "SELECT * FROM  \r\n", "" },
        NameCase { "SELECT 1 AS X", "" }, NameCase { "", "" }));

// name is the input, quote the quote string to wrap it in, and quoted the expected output.
struct QuoteCase {
    std::string name;
    std::string quote;
    std::string quoted;
};

// Prints the quote in front of the name, so the backquote and empty-quote cases show which quote
// they use.
void PrintTo(const QuoteCase& c, std::ostream* os)
{
    *os << testing::PrintToString(c.quote + c.name);
}

class QuoteIdentifierTest : public testing::TestWithParam<QuoteCase> { };

TEST_P(QuoteIdentifierTest, QuotesAndDoublesInnerQuotes)
{
    EXPECT_EQ(quoteIdentifier(GetParam().name, GetParam().quote), GetParam().quoted);
}

// An empty quote returns the name unchanged, even one holding a double quote. Any other quote is
// doubled wherever it occurs inside the name, so a name of two double quotes becomes six.
INSTANTIATE_TEST_SUITE_P(Names, QuoteIdentifierTest,
    testing::Values(QuoteCase { "CUSTOMER", "\"", "\"CUSTOMER\"" },
        QuoteCase { "customer", "\"", "\"customer\"" }, QuoteCase { "A.B", "\"", "\"A.B\"" },
        QuoteCase { "x\"y", "\"", "\"x\"\"y\"" }, QuoteCase { "\"CUSTOMER", "\"", "\"\"\"CUSTOMER\"" },
        QuoteCase { "\"\"", "\"", "\"\"\"\"\"\"" }, QuoteCase { "CUSTOMER'", "\"", "\"CUSTOMER'\"" },
        QuoteCase { "`T`", "`", "```T```" }, QuoteCase { "a\"b", "", "a\"b" }, QuoteCase { "", "\"", "\"\"" },
        // Big5 trail bytes are never a double quote.
        QuoteCase { "\xA4\xA4\xA4\xE5", "\"", "\"\xA4\xA4\xA4\xE5\"" }));

// The name that the generated statements carry, from the statement that
// filled the result and the driver's quote character.
class SentTableNameTest : public testing::TestWithParam<NameCase> { };

// Each part of a qualified name is quoted separately, so s.customer becomes "S"."CUSTOMER", while
// a quoted name containing dots stays one quoted part with its inner quotes doubled.
TEST_P(SentTableNameTest, IsQuotedAfterUpperCasingUnquotedParts)
{
    EXPECT_EQ(quotedTableNameOf(GetParam().text, "\""), GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(Statements, SentTableNameTest,
    testing::Values(NameCase { "SELECT FIRST 100 SKIP 0  * FROM CUSTOMER\r\n", "\"CUSTOMER\"" },
        NameCase { "SELECT * FROM CUSTOMER                       \r\n", "\"CUSTOMER\"" },
        NameCase { "SELECT * FROM CUSTOMER;\r\n", "\"CUSTOMER\"" },
        NameCase { "SELECT * FROM customer\r\n", "\"CUSTOMER\"" },
        NameCase { "SELECT * FROM \"customer\"\r\n", "\"customer\"" },
        NameCase { "SELECT * FROM \"Cust Omer\"", "\"Cust Omer\"" },
        NameCase { "SELECT * FROM s.customer", "\"S\".\"CUSTOMER\"" },
        NameCase { "SELECT * FROM A.B.C.D", "\"A\".\"B\".\"C\".\"D\"" },
        // A quoted name keeps its dots and its quotes, which go out doubled.
        NameCase { "SELECT * FROM \"A.B\"", "\"A.B\"" },
        NameCase { "SELECT * FROM \"my \"\"quoted\"\" table\"", "\"my \"\"quoted\"\" table\"" },
        NameCase { "SELECT * FROM \"\"\"Q\"", "\"\"\"Q\"" },
        NameCase { "SELECT * FROM 'CUST''OMER'", "\"CUST'OMER\"" },
        NameCase { "SELECT * FROM \tcustomer", "\"\tCUSTOMER\"" }, NameCase { "SELECT * FROM\tCUSTOMER", "" },
        NameCase { "SELECT * FROM ;", "" }));

// With no quote character the parts come back joined but unquoted, upper-cased only where the
// statement left them unquoted.
TEST(TableName, AnEmptyQuoteCharacterLeavesTheNameAsTheServerReadsIt)
{
    EXPECT_EQ(quotedTableNameOf("SELECT * FROM s.\"t\"", ""), "S.t");
}

} // namespace
} // namespace dravik
