/*
 * Tests conditionLine, which builds one condition line for a query editor, by appending its result
 * to a MemoText that holds the editor text. It also covers the incomplete-condition message per
 * code page, the value change made when an operator is picked, and the statements offered by the
 * table popup. The parameterised cases seed the memo, build the line from the memo's line count,
 * append it, and compare the whole text.
 */
#include "workbench/ConditionBuilder.h"
#include "CaseName.h"
#include "workbench/MemoText.h"

#include <gtest/gtest.h>

namespace dravik {
namespace {

// Table and column names carry trailing blanks, and the expected statements keep them unchanged.
const std::string kTable = "CUSTOMER                       ";
const std::string kColumn = "NAME                           ";

struct AddCase {
    const char* name;
    std::string editor;
    Conjunction conjunction;
    std::string column;
    std::string op;
    std::string value;
    std::string after;
};

class ConditionBuilderAdd : public testing::TestWithParam<AddCase> { };

TEST_P(ConditionBuilderAdd, AppendsTheConditionLine)
{
    const AddCase& c = GetParam();
    MemoText memo;
    memo.setText(c.editor);
    const std::optional<std::string> line
        = conditionLine(memo.lineCount(), c.conjunction, c.column, c.op, c.value);
    ASSERT_TRUE(line.has_value());
    // The expected texts show that a memo ending in CRLF gets the line followed by CRLF, while
    // "a\r\nb" gets a CRLF before the line and none after.
    memo.appendLine(*line);
    EXPECT_EQ(memo.text(), c.after);
}

const std::string kSeeded = "SELECT * FROM " + kTable + "\r\n";
const std::string kWhere = "where " + kColumn + " >= 'A'";

// The value is trimmed of blanks and control characters (" A " becomes 'A', "\t5\r\n" becomes '5')
// and has its apostrophes doubled. The column and operator are used untrimmed, so " x " and " = "
// yield "AND  x   =  '1'".
INSTANTIATE_TEST_SUITE_P(Cases, ConditionBuilderAdd,
    testing::Values(AddCase { "WhereAfterTheTableClick", kSeeded, Conjunction::And, kColumn, ">=", " A ",
                        kSeeded + kWhere + "\r\n" },
        AddCase { "OrOnTheThirdLine", kSeeded + kWhere + "\r\n", Conjunction::Or, kColumn, "=", "B",
            kSeeded + kWhere + "\r\nOR " + kColumn + " = 'B'\r\n" },
        AddCase { "AndOnTheThirdLine", "a\r\nb", Conjunction::And, "X", "<", "1", "a\r\nb\r\nAND X < '1'" },
        AddCase { "EmptyEditorGetsAnd", "", Conjunction::And, "X", "=", "1", "AND X = '1'\r\n" },
        AddCase { "EmptyEditorGetsOr", "", Conjunction::Or, "X", "=", "1", "OR X = '1'\r\n" },
        AddCase { "AfterFirstRows", "SELECT FIRST 100 SKIP 0  * FROM " + kTable, Conjunction::And, "X",
            "like", "a%", "SELECT FIRST 100 SKIP 0  * FROM " + kTable + "\r\nwhere X like 'a%'" },
        AddCase { "ApostrophesDoubled", "", Conjunction::And, "X", "=", "O'Brien", "AND X = 'O''Brien'\r\n" },
        AddCase { "OnlyApostrophes", "", Conjunction::And, "X", "=", "''", "AND X = ''''''\r\n" },
        AddCase { "BlanksGiveAnEmptyLiteral", "", Conjunction::And, "X", "=", "   ", "AND X = ''\r\n" },
        AddCase { "ControlCharactersTrimmed", "", Conjunction::And, "X", "=", "\t5\r\n", "AND X = '5'\r\n" },
        AddCase {
            "ColumnAndOperatorAsTyped", "", Conjunction::And, " x ", " = ", "1", "AND  x   =  '1'\r\n" }),
    test::CaseName());

TEST(ConditionBuilder, IncompleteConditionMakesNoLine)
{
    const struct {
        const char* column;
        const char* op;
        const char* value;
    } cases[] = { { "", "=", "1" }, { "X", "", "1" }, { "X", "=", "" }, { "", "", "" } };
    for (const auto& c : cases)
        EXPECT_FALSE(conditionLine(1, Conjunction::And, c.column, c.op, c.value).has_value());
}

TEST(ConditionBuilder, IncompleteMessageIsBig5OnBig5Systems)
{
    // The expected bytes depend only on the code page given: a fixed byte string for BIG5 and
    // UTF-8 text for UTF-8.
    EXPECT_EQ(incompleteConditionMessage(CodePage("BIG5")),
        "\xB1\xF8\xA5\xF3\xB1\xD4\xAD\x7A\xA4\xA3\xA7\xB9\xBE\xE3..!");
    EXPECT_EQ(incompleteConditionMessage(CodePage("UTF-8")), "條件敘述不完整..!");
}

TEST(ConditionBuilder, OperatorChangeAppendsAPercentEachTime)
{
    // A percent sign is appended whichever operator was picked, so repeated changes keep adding
    // them.
    std::string value = "abc";
    value = valueAfterOperatorChange(value); // "like" picked
    EXPECT_EQ(value, "abc%");
    value = valueAfterOperatorChange(value); // "=" picked
    EXPECT_EQ(value, "abc%%");
    EXPECT_EQ(valueAfterOperatorChange(""), "%");
}

TEST(ConditionBuilder, PopupStatementsKeepTheNodeText)
{
    EXPECT_EQ(firstRowsStatement(kTable), "SELECT FIRST 100 SKIP 0  * FROM " + kTable);
    EXPECT_EQ(deleteAllStatement(kTable), "DELETE FROM " + kTable);

    MemoText memo;
    memo.setText(firstRowsStatement("T"));
    // The FIRST statement is one line, so a condition added after it starts with "where", as the
    // AfterFirstRows case shows.
    EXPECT_EQ(memo.lineCount(), 1u);
}

} // namespace
} // namespace dravik
