#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace dravik {

class SqlQuery;

// The lines of the query that lists the user relations: every relation not
// named "RDB$..." that has a column, system relations (monitoring, security)
// left out, a null system flag counting as a user relation.
std::vector<std::string> relationQueryLines();

// The lines of the query that lists a relation's columns sorted by name; the
// relation is its one parameter.
std::vector<std::string> columnQueryLines();

// A catalog name with the blanks that pad it, but no more of them than fill
// it to 31 bytes, the length of the longest name: newer servers pad to three
// bytes a character (93), which would push a condition built from the name
// far out of view. Bytes of the name itself are never cut.
std::string withNamePadding(std::string_view name);

// "SELECT * FROM " and the relation as it stands.
std::string selectAllStatement(std::string_view relation);

// Runs the relation query on `query` (closed, text replaced, opened) and
// returns the relation names in row order, padded as withNamePadding says.
std::vector<std::string> readRelationNames(SqlQuery& query);

// Runs the column query for `relation` (trailing blanks may stay) on `query`
// and returns the column names in row order, padded as withNamePadding says.
std::vector<std::string> readColumnNames(SqlQuery& query, std::string_view relation);

// Closes `query`, gives it the select-all statement of `relation` and opens it.
void openWholeRelation(SqlQuery& query, std::string_view relation);

} // namespace dravik
