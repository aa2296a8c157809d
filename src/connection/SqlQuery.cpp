/*
 * Drives one statement through its connection: the text is scanned for parameter markers, prepared
 * only when first needed, bound from copied values and run as a cursor or a plain execution, each
 * driver call wrapped in the connection's driverCall. Changing the text or the marker check drops
 * the preparation and the values; new values only close the cursor.
 */
#include "connection/SqlQuery.h"

#include "connection/ParameterMarkers.h"
#include "connection/SqlConnection.h"
#include "connection/SqlError.h"
#include "platform/TextLines.h"

namespace dravik {

SqlQuery::SqlQuery(SqlConnection& connection)
    : connection_(connection)
{
    connection_.enroll(this);
}

SqlQuery::~SqlQuery()
{
    // The statement and cursor are dropped before withdrawing, so none remains once the connection
    // stops tracking this query.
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

void SqlQuery::setParamValues(const std::vector<SqlValue>& values)
{
    paramBytes_.clear();
    // The reserve keeps emplace_back from reallocating, which would move short strings and leave
    // the earlier views dangling.
    paramBytes_.reserve(values.size());
    paramValues_ = values;
    for (SqlValue& value : paramValues_) {
        if (auto* text = std::get_if<SqlText>(&value))
            text->bytes = paramBytes_.emplace_back(text->bytes);
        else if (auto* blob = std::get_if<SqlBlob>(&value))
            blob->bytes = paramBytes_.emplace_back(blob->bytes);
    }
    // The preparation is kept; closing the cursor makes the next run bind the new values.
    close();
}

void SqlQuery::changed()
{
    release();
    paramValues_.clear();
    paramBytes_.clear();
    ParameterMarkers markers;
    // Without the check the text goes to the server as it is, with no marker names.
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
    // A shortfall is reported by the first marker that has no value; extra values are never bound.
    if (paramValues_.size() < params_.size())
        throw ESqlError("No value for parameter '" + params_[paramValues_.size()] + "'");
    connection_.driverCall([&] {
        for (std::size_t i = 0; i < params_.size(); ++i)
            statement_->bind(i, paramValues_[i]);
    });
    return *statement_;
}

void SqlQuery::open()
{
    if (cursor_)
        return;
    // A server restart drops an idle connection, which the first statement
    // finds. A query that has given no row yet runs again on a new one, unless
    // work may be lost or done twice: a transaction of the caller's went with
    // the connection, or the statement was no select and ran to its commit.
    const bool mayRunAgain = connection_.isOpen() && !connection_.inTransaction();
    bool changedNothing = true;
    try {
        openOnce(changedNothing);
    } catch (const ESqlError&) {
        // A connection still open means the failure was not a dropped connection, so it
        // propagates.
        if (!mayRunAgain || !changedNothing || connection_.isOpen())
            throw;
        connection_.reconnect();
        openOnce(changedNothing);
    }
}

void SqlQuery::openOnce(bool& changedNothing)
{
    SqlStatement& statement = readyStatement();
    // Set before the open call, so a throwing open still leaves the right answer for the caller.
    changedNothing = statement.returnsCursor();
    auto cursor = connection_.driverCall([&] { return statement.open(); });
    if (!cursor) {
        statement_.reset();
        throw ESqlError("Cursor not returned from Query");
    }
    cursor_ = std::move(cursor);
    try {
        next();
    } catch (...) {
        // A failed first fetch closes the cursor, so isOpen stays false.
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
    // Without a cursor eof_ keeps the true that close left.
    eof_ = !connection_.driverCall([&] { return cursor_->fetch(); });
}

const std::vector<SqlColumn>& SqlQuery::columns() const noexcept
{
    // A static empty vector, so the returned reference stays valid when nothing is prepared.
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
