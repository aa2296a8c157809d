/*
 * Checks the SQL token reader by feeding statements through NextToken and comparing the kinds and
 * texts it yields. readAll carries the position from one call to the next and stops at the End
 * token. It also switches the section whenever a token opens one, so the same word can come back
 * as a TableName after FROM and as a FieldName after SELECT or WHERE. The parameterised cases pin
 * down separators, quoting, qualifiers, comments and multi-word keywords, and two plain tests
 * check where NextToken leaves the position.
 */
#include "workbench/SqlTokenReader.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace dravik {
namespace {

using K = SqlTokenKind;
using Tokens = std::vector<std::pair<SqlTokenKind, std::string>>;

// Reads the whole text the way both callers do: the section follows the
// section keywords.
Tokens readAll(std::string_view text)
{
    Tokens tokens;
    std::size_t pos = 0;
    // Starts outside every section; a section keyword is itself read under the section in force
    // before it, and the switch applies only from the next token on.
    SqlSection section = SqlSection::None;
    for (;;) {
        // NextToken advances pos past the token it returns, so the loop needs no position
        // arithmetic of its own.
        SqlToken token = NextToken(text, pos, section);
        if (token.kind == K::End)
            return tokens;
        // A token that opens no section leaves the current one in force, so the words after WHERE
        // stay field names until another section keyword arrives.
        if (auto opened = sectionOf(token.kind))
            section = *opened;
        tokens.emplace_back(token.kind, token.text);
    }
}

// One parameterised case: name becomes the instance's suffix, text is read whole, and expected
// lists every token but End, in order.
struct Case {
    const char* name;
    std::string text;
    Tokens expected;
};

// Lets gtest print a failing case by its name instead of dumping the struct's bytes.
void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

class SqlTokenReaderTest : public testing::TestWithParam<Case> { };

TEST_P(SqlTokenReaderTest, ReadsTokens)
{
    EXPECT_EQ(readAll(GetParam().text), GetParam().expected);
}

// Space, CR, LF, '(' and ',' separate words while a tab, ')' and ';' do not, so "*\tFROM" and "T;"
// are single names. Doubled quotes inside '', "" or backquotes fold to one and give a Value, but
// an unclosed quote is an ordinary character. A dot after a name makes that name a TableName
// qualifier. IS NULL, IS NOT NULL, GROUP BY, ORDER BY and FOR UPDATE come back as single tokens
// that keep their original spacing, and a first word without its partner stays a plain name.
const Case cases[] = {
    { "SelectStar", "SELECT * FROM CUSTOMER\r\n",
        { { K::Select, "SELECT" }, { K::AllFields, "*" }, { K::From, "FROM" },
            { K::TableName, "CUSTOMER" } } },
    { "DistinctAndSeparators", "select distinct(a),b from t",
        { { K::Select, "select" }, { K::Distinct, "distinct" }, { K::FieldName, "a)" }, { K::FieldName, "b" },
            { K::From, "from" }, { K::TableName, "t" } } },
    { "StarAndDistinctOnlyInSelect", "FROM * WHERE DISTINCT",
        { { K::From, "FROM" }, { K::TableName, "*" }, { K::Where, "WHERE" }, { K::FieldName, "DISTINCT" } } },
    { "TabJoinsWords", "SELECT *\tFROM T",
        { { K::Select, "SELECT" }, { K::FieldName, "*\tFROM" }, { K::FieldName, "T" } } },
    { "TabStartsName", "FROM \tCUSTOMER", { { K::From, "FROM" }, { K::TableName, "\tCUSTOMER" } } },
    { "ParenthesisClosesNothing", "SELECT COUNT(*) FROM T;",
        { { K::Select, "SELECT" }, { K::FieldName, "COUNT" }, { K::FieldName, "*)" }, { K::From, "FROM" },
            { K::TableName, "T;" } } },
    { "QuotedValues", "WHERE N = 'O''Neil' OR \"A\"\"B\" = `x`",
        { { K::Where, "WHERE" }, { K::FieldName, "N" }, { K::Predicate, "=" }, { K::Value, "O'Neil" },
            { K::Or, "OR" }, { K::Value, "A\"B" }, { K::Predicate, "=" }, { K::Value, "x" } } },
    { "EmptyQuoted", "WHERE A = ''",
        { { K::Where, "WHERE" }, { K::FieldName, "A" }, { K::Predicate, "=" }, { K::Value, "" } } },
    { "QuotedDotInside", "FROM \"A.B\"", { { K::From, "FROM" }, { K::Value, "A.B" } } },
    { "Qualified", "SELECT C.NAME, \"C\".\"ID\" FROM S.CUSTOMER C",
        { { K::Select, "SELECT" }, { K::TableName, "C" }, { K::FieldName, "NAME" }, { K::TableName, "C" },
            { K::FieldName, "ID" }, { K::From, "FROM" }, { K::TableName, "S" }, { K::FieldName, "CUSTOMER" },
            { K::TableName, "C" } } },
    { "UnclosedQuoteIsOrdinary", "FROM \"CUSTOMER WHERE x'y",
        { { K::From, "FROM" }, { K::TableName, "\"CUSTOMER" }, { K::Where, "WHERE" },
            { K::FieldName, "x'y" } } },
    { "NumbersAndPredicates", "WHERE A>=5 AND B <> 1.25 OR >=7",
        { { K::Where, "WHERE" }, { K::FieldName, "A>=5" }, { K::And, "AND" }, { K::FieldName, "B" },
            { K::Predicate, "<>" }, { K::Number, "1.25" }, { K::Or, "OR" }, { K::Predicate, ">=" },
            { K::Number, "7" } } },
    { "Comments", "/* a\r\nb */SELECT // rest\r\nX /* open",
        { { K::Comment, "/* a\r\nb */" }, { K::Select, "SELECT" }, { K::Comment, "// rest" },
            { K::FieldName, "X" }, { K::Comment, "/* open" } } },
    { "IsForms", "WHERE A IS NULL AND B is\r\nnot  null OR C IS NOT D OR E IS X LIKE NULL",
        { { K::Where, "WHERE" }, { K::FieldName, "A" }, { K::IsNull, "IS NULL" }, { K::And, "AND" },
            { K::FieldName, "B" }, { K::IsNotNull, "is\r\nnot  null" }, { K::Or, "OR" },
            { K::FieldName, "C" }, { K::Value, "IS" }, { K::FieldName, "NOT" }, { K::FieldName, "D" },
            { K::Or, "OR" }, { K::FieldName, "E" }, { K::Value, "IS" }, { K::FieldName, "X" },
            { K::Like, "LIKE" }, { K::Value, "NULL" } } },
    { "SectionKeywords", "GROUP BY a HAVING b UNION PLAN c ORDER\r\n BY d ASCENDING, e desc FOR UPDATE",
        { { K::GroupBy, "GROUP BY" }, { K::FieldName, "a" }, { K::Having, "HAVING" }, { K::FieldName, "b" },
            { K::Union, "UNION" }, { K::Plan, "PLAN" }, { K::FieldName, "c" }, { K::OrderBy, "ORDER\r\n BY" },
            { K::FieldName, "d" }, { K::Asc, "ASCENDING" }, { K::FieldName, "e" }, { K::Desc, "desc" },
            { K::ForUpdate, "FOR UPDATE" } } },
    { "PairWithoutPartner", "SELECT GROUP, ORDER FROM FOR",
        { { K::Select, "SELECT" }, { K::FieldName, "GROUP" }, { K::FieldName, "ORDER" }, { K::From, "FROM" },
            { K::TableName, "FOR" } } },
    { "OnlySeparators", " \r\n(,", {} },
    { "Empty", "", {} },
};

// Names each instance after Case::name, so every name must be unique and made only of letters,
// digits or underscores, as gtest requires.
INSTANTIATE_TEST_SUITE_P(Texts, SqlTokenReaderTest, testing::ValuesIn(cases),
    [](const testing::TestParamInfo<Case>& param) { return std::string(param.param.name); });

// After "X" the position sits on the first blank (1). Reading End skips the trailing blanks to
// text.size(), and a further call from there keeps returning End.
TEST(SqlTokenReader, EndStaysAtEnd)
{
    std::string_view text = "X  ";
    std::size_t pos = 0;
    EXPECT_EQ(NextToken(text, pos, SqlSection::None).kind, K::FieldName);
    EXPECT_EQ(pos, 1u);
    EXPECT_EQ(NextToken(text, pos, SqlSection::None).kind, K::End);
    EXPECT_EQ(pos, text.size());
    EXPECT_EQ(NextToken(text, pos, SqlSection::None).kind, K::End);
}

// A quoted qualifier read in the FROM section comes back as TableName with the position left on
// the dot, so the next call starts at the '.'.
TEST(SqlTokenReader, LeavesPositionAtQualifierDot)
{
    std::string_view text = "\"S\".T";
    std::size_t pos = 0;
    EXPECT_EQ(NextToken(text, pos, SqlSection::From).kind, K::TableName);
    EXPECT_EQ(text[pos], '.');
}

} // namespace
} // namespace dravik
