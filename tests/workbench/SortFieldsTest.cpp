/*
 * Tests sortFieldsOf, which reads the ORDER BY clause of an SQL text and returns each sort column
 * as an index into the given field names with a descending flag. The cases cover names and
 * ordinals, qualified and quoted names, keyword case, clauses that end the list, and text where no
 * real ORDER BY is found.
 */
#include "workbench/SortFields.h"
#include "SystemCodeSet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dravik {
namespace {

struct Case {
    std::string text;
    std::vector<SortField> expected;
};

void PrintTo(const Case& c, std::ostream* os)
{
    *os << testing::PrintToString(c.text);
}

class SortFieldsTest : public testing::TestWithParam<Case> { };

TEST_P(SortFieldsTest, ReadsOrderBy)
{
    const std::vector<std::string> fields { "ID", "NAME", "NOTE" };
    EXPECT_EQ(sortFieldsOf(GetParam().text, fields), GetParam().expected);
}

const std::string base = "SELECT * FROM CUSTOMER C ";

// Ordinals count from 1, and ordinals out of range such as 4 or 0, non-integers like 2.0 and
// unknown names are skipped; the list ends at FOR or UNION, a tab between ORDER and BY is not
// recognised, text in quotes is ignored and comments are skipped.
INSTANTIATE_TEST_SUITE_P(Clauses, SortFieldsTest,
    testing::Values(Case { base + "\r\n", {} }, Case { base + "ORDER BY NAME DESC\r\n", { { 1, true } } },
        Case { base + "ORDER BY 2\r\n", { { 1, false } } },
        Case { base + "order by name, id", { { 1, false }, { 0, false } } },
        Case { base + "ORDER BY C.NAME ASC, ID DESCENDING", { { 1, false }, { 0, true } } },
        Case { base + "ORDER BY C.\"NOTE\", \"NAME\"", { { 2, false } } },
        Case { base + "ORDER BY 3 DESC, 4, 0, 2.0, 1", { { 2, true }, { 0, false } } },
        Case { base + "ORDER BY OTHER DESC, NAME", { { 1, false } } },
        Case { base + "ORDER BY NAME FOR UPDATE", { { 1, false } } },
        Case { base + "ORDER BY NAME UNION SELECT * FROM X ORDER BY ID", { { 1, false } } },
        // ";" belongs to the word, so the name no longer matches.
        Case { base + "ORDER BY NAME;", {} }, Case { base + "ORDER\tBY NAME", {} },
        Case { base + "WHERE NAME = 'ORDER BY ID'", {} },
        Case { base + "ORDER BY /* NAME */ ID", { { 0, false } } }));

TEST(SortFields, NoFieldsNoSortFields)
{
    // With no field names nothing can match, not even an ordinal.
    EXPECT_TRUE(sortFieldsOf("SELECT * FROM T ORDER BY 1, A", {}).empty());
}

// 乙 is A4 41 and 兀 A4 61: the second bytes differ only as "A" and "a" do.
TEST(SortFields, Big5NamesThatDifferInASecondByteLetterAreDifferentFields)
{
    const test::SystemCodeSet big5("BIG5");
    const std::vector<std::string> fields { "\xA4\x41", "\xA4\x61" };
    EXPECT_EQ(
        sortFieldsOf("SELECT * FROM T ORDER BY \xA4\x61", fields), (std::vector<SortField> { { 1, false } }));
    EXPECT_EQ(sortFieldsOf("SELECT * FROM T ORDER BY \xA4\x41 DESC", fields),
        (std::vector<SortField> { { 0, true } }));
}

} // namespace
} // namespace dravik
