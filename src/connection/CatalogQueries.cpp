#include "connection/CatalogQueries.h"

#include "connection/SqlQuery.h"

#include <algorithm>

namespace dravik {

namespace {

constexpr std::size_t kNameLength = 31;

// The first column of every row, in row order, its padding cut as
// withNamePadding does.
std::vector<std::string> namesOfRows(SqlQuery& query)
{
    std::vector<std::string> values;
    for (; !query.eof(); query.next())
        values.push_back(withNamePadding(query.row().asBytes(0)));
    return values;
}

} // namespace

std::vector<std::string> relationQueryLines()
{
    return {
        "SELECT RDB$RELATION_NAME,COUNT(*) FROM RDB$RELATION_FIELDS",
        "WHERE RDB$RELATION_NAME NOT LIKE 'RDB$%' ",
        // Newer servers list their monitoring and security tables here too.
        "AND RDB$RELATION_NAME IN (SELECT RDB$RELATION_NAME FROM RDB$RELATIONS"
        " WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0) ",
        "GROUP BY RDB$RELATION_NAME",
    };
}

std::vector<std::string> columnQueryLines()
{
    // The name is bound, not pasted: tree labels can be edited into anything.
    return {
        "SELECT RDB$FIELD_NAME FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = :RELATION_NAME",
        "order by 1",
    };
}

std::string withNamePadding(std::string_view name)
{
    const std::size_t end = name.find_last_not_of(' ') + 1;
    return std::string(name.substr(0, std::max(end, std::min(name.size(), kNameLength))));
}

std::string selectAllStatement(std::string_view relation)
{
    return "SELECT * FROM " + std::string(relation);
}

std::vector<std::string> readRelationNames(SqlQuery& query)
{
    query.close();
    query.setSql(relationQueryLines());
    query.open();
    return namesOfRows(query);
}

std::vector<std::string> readColumnNames(SqlQuery& query, std::string_view relation)
{
    query.close();
    query.setSql(columnQueryLines());
    query.setParamValues({ SqlText { relation } });
    query.open();
    return namesOfRows(query);
}

void openWholeRelation(SqlQuery& query, std::string_view relation)
{
    query.close();
    query.setText(selectAllStatement(relation));
    query.open();
}

} // namespace dravik
