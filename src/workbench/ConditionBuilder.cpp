/*
 * Builds the texts of the condition editor: the WHERE, AND or OR line added one at a time, the
 * value after an operator change, and the two statements for a table node. Only conditionLine
 * checks its input; the statement builders paste the node text as it stands.
 */
#include "workbench/ConditionBuilder.h"

#include "platform/TextRules.h"

namespace dravik {

namespace {

// Doubling keeps an apostrophe in the value from ending the literal early.
std::string quoted(std::string_view value)
{
    // Example: the value it's becomes 'it''s', so column NAME, operator = and a one-line editor
    // give the line where NAME = 'it''s'.
    std::string literal = "'";
    for (const char c : value) {
        literal.push_back(c);
        if (c == '\'')
            literal.push_back('\'');
    }
    literal.push_back('\'');
    return literal;
}

} // namespace

std::string incompleteConditionMessage(const CodePage& codePage)
{
    return codePage.fromUtf8(kIncompleteConditionUtf8);
}

std::optional<std::string> conditionLine(std::size_t lineCount, Conjunction conjunction,
    std::string_view column, std::string_view op, std::string_view value)
{
    // The check runs on the untrimmed value, so a value of only blanks passes and yields an empty
    // literal ''.
    if (column.empty() || op.empty() || value.empty())
        return std::nullopt;
    std::string line;
    if (lineCount == 1)
        line = "where ";
    else
        line = conjunction == Conjunction::Or ? "OR " : "AND ";
    line.append(column).append(" ").append(op).append(" ").append(quoted(trimText(value)));
    return line;
}

std::string valueAfterOperatorChange(std::string_view value)
{
    return std::string(value) + "%";
}

std::string firstRowsStatement(std::string_view nodeText)
{
    return "SELECT FIRST 100 SKIP 0  * FROM " + std::string(nodeText);
}

std::string deleteAllStatement(std::string_view nodeText)
{
    return "DELETE FROM " + std::string(nodeText);
}

} // namespace dravik
