#pragma once

#include "connection/SqlColumn.h"
#include "connection/SqlCursor.h"
#include "connection/SqlStatement.h"
#include "connection/SqlValue.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace dravik {

class SqlConnection;

// A statement object on a connection: the statement as lines, its parameter
// markers, its preparation on the server and a forward-only cursor. Opening,
// preparing or running it opens the connection first when that is closed.
// Failures throw ESqlError.
class SqlQuery {
public:
    explicit SqlQuery(SqlConnection& connection);
    ~SqlQuery();
    SqlQuery(const SqlQuery&) = delete;
    SqlQuery& operator=(const SqlQuery&) = delete;

    SqlConnection& connection() const noexcept { return connection_; }

    const std::vector<std::string>& sql() const noexcept { return sql_; }
    // Replacing the text closes the query, drops its preparation and scans
    // the text for parameter markers anew.
    void setSql(std::vector<std::string> lines);
    // Sets the lines from a text split at every CR LF, lone CR or lone LF.
    void setText(std::string_view text);
    // The text sent to the server: every line followed by CR LF.
    std::string commandText() const;

    bool paramCheck() const noexcept { return paramCheck_; }
    void setParamCheck(bool check);
    // The names of the parameter markers.
    const std::vector<std::string>& params() const noexcept { return params_; }
    // Values for the markers, in their order, bound at every later run until
    // the text changes; the bytes of text and BLOB values are copied.
    void setParamValues(const std::vector<SqlValue>& values);

    void prepare();
    bool isPrepared() const noexcept { return statement_ != nullptr; }

    // Runs the statement as a query and positions on its first row. Throws
    // "Cursor not returned from Query" when it returns no rows; the statement
    // was executed all the same. When the server had dropped the open
    // connection, and no transaction was active, it opens the connection again
    // (SqlConnection::reconnect) and runs once more.
    void open();
    bool isOpen() const noexcept { return cursor_ != nullptr; }
    // Runs the statement; a cursor it returns is closed unread. Returns the
    // number of rows affected.
    std::int64_t execSql();
    void close() noexcept;

    // The result columns of the prepared statement.
    const std::vector<SqlColumn>& columns() const noexcept;
    bool eof() const noexcept { return eof_; }
    void next();
    // The current row of the open query.
    const SqlRow& row() const;

private:
    friend class SqlConnection;
    // Closes the query and drops its preparation (the connection is closing).
    void release() noexcept;
    void changed();
    SqlStatement& readyStatement();
    // One run; `changedNothing` tells whether a failure may have left work
    // done on the server.
    void openOnce(bool& changedNothing);

    SqlConnection& connection_;
    std::vector<std::string> sql_;
    std::vector<std::string> params_;
    std::vector<SqlValue> paramValues_;
    std::vector<std::string> paramBytes_; // what the views of paramValues_ show
    std::string serverText_;
    std::unique_ptr<SqlStatement> statement_;
    std::unique_ptr<SqlCursor> cursor_;
    bool paramCheck_ = true;
    bool eof_ = true;
};

} // namespace dravik
