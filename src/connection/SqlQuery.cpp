#include "SqlQuery.h"

#include "ParameterMarkers.h"
#include "SqlConnection.h"
#include "SqlError.h"
#include "TextLines.h"

namespace dravik {

SqlQuery::SqlQuery(SqlConnection& connection)
    : connection_(connection)
{
    connection_.enroll(this);
}

SqlQuery::~SqlQuery()
{
    release();
    connection_.withdraw(this);
}

void SqlQuery::setSql(std::vector<std::string> lines)
{
    sql_ = std::move(lines);
    changed();
}

void SqlQuery::setText(std::string_view text)
{
    setSql(splitLines(text));
}

std::string SqlQuery::commandText() const
{
    return joinLines(sql_);
}

void SqlQuery::setParamCheck(bool check)
{
    paramCheck_ = check;
    changed();
}

void SqlQuery::changed()
{
    release();
    ParameterMarkers markers;
    if (paramCheck_)
        markers = scanParameterMarkers(commandText());
    else
        markers.text = commandText();
    params_ = std::move(markers.names);
    serverText_ = std::move(markers.text);
}

void SqlQuery::release() noexcept
{
    close();
    statement_.reset();
}

void SqlQuery::close() noexcept
{
    cursor_.reset();
    eof_ = true;
}

void SqlQuery::prepare()
{
    if (statement_)
        return;
    SqlDriverConnection& driver = connection_.driverConnection();
    statement_ = connection_.driverCall([&] { return driver.prepare(serverText_); });
}

SqlStatement& SqlQuery::readyStatement()
{
    prepare();
    if (!params_.empty())
        throw ESqlError("No value for parameter '" + params_.front() + "'");
    return *statement_;
}

void SqlQuery::open()
{
    if (cursor_)
        return;
    SqlStatement& statement = readyStatement();
    auto cursor = connection_.driverCall([&] { return statement.open(); });
    if (!cursor) {
        statement_.reset();
        throw ESqlError("Cursor not returned from Query");
    }
    cursor_ = std::move(cursor);
    try {
        next();
    } catch (...) {
        close();
        throw;
    }
}

std::int64_t SqlQuery::execSql()
{
    close();
    SqlStatement& statement = readyStatement();
    return connection_.driverCall([&] { return statement.execute(); });
}

void SqlQuery::next()
{
    if (!cursor_)
        return;
    eof_ = !connection_.driverCall([&] { return cursor_->fetch(); });
}

const std::vector<SqlColumn>& SqlQuery::columns() const noexcept
{
    static const std::vector<SqlColumn> none;
    return statement_ ? statement_->columns() : none;
}

const SqlRow& SqlQuery::row() const
{
    if (!cursor_)
        throw ESqlError("Query is not open");
    return *cursor_;
}

} // namespace dravik
