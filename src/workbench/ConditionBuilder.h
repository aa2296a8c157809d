#pragma once

#include "platform/CodePage.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace dravik {

// The items of RadioGroup1.
enum class Conjunction { And = 0, Or = 1 };

// The message of an incomplete condition, kept here in UTF-8.
inline constexpr std::string_view kIncompleteConditionUtf8 = "條件敘述不完整..!";

// The same message in the system code page (Big5 on the target systems).
std::string incompleteConditionMessage(const CodePage& codePage);

// The line ADD appends to an editor of `lineCount` lines: "where " when the
// editor has exactly one line, else the conjunction and a blank; then the
// column and operator as they stand, and the trimmed value between
// apostrophes with apostrophes inside it doubled. Nothing when column,
// operator or value is empty (blanks count as text here). Only ASCII bytes are
// looked at, so the texts may be UTF-8 as well as in the code page.
std::optional<std::string> conditionLine(std::size_t lineCount, Conjunction conjunction,
    std::string_view column, std::string_view op, std::string_view value);

// The value field after a change of the operator's text: one "%" more, in
// any encoding.
std::string valueAfterOperatorChange(std::string_view value);

// "前100筆": the first 100 rows of the table node.
std::string firstRowsStatement(std::string_view nodeText);

// "Delete Data": deletes every row of the table node.
std::string deleteAllStatement(std::string_view nodeText);

} // namespace dravik
