#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace dravik {

enum class SqlTokenKind {
    TableName,
    FieldName,
    Value,
    Number,
    Predicate,
    Comment,
    AllFields,
    Distinct,
    Asc,
    Desc,
    Select,
    And,
    Or,
    Like,
    IsNull,
    IsNotNull,
    From,
    Where,
    GroupBy,
    Having,
    Union,
    Plan,
    OrderBy,
    ForUpdate,
    End,
};

// The clause a plain word stands in: the last section keyword read.
enum class SqlSection { None, Select, From, Where, GroupBy, Having, Union, Plan, OrderBy, ForUpdate };

struct SqlToken {
    SqlTokenKind kind = SqlTokenKind::End;
    // Quoted tokens lose their quotes (doubled quotes made single); keyword pairs
    // such as ORDER BY keep the text between their words.
    std::string text;
    bool quoted = false; // written between quote characters
};

// Reads the token that starts at or after `position` and moves `position`
// behind it. The section only decides how plain words are classified; the
// caller keeps it. Blanks, CR, LF, "(" and "," separate tokens; tabs do not.
SqlToken NextToken(std::string_view text, std::size_t& position, SqlSection section);

// The section a section keyword opens; nothing for other kinds.
std::optional<SqlSection> sectionOf(SqlTokenKind kind);

} // namespace dravik
