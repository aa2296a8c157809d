#pragma once

#include "connection/SqlColumn.h"
#include "connection/SqlCursor.h"
#include "connection/SqlValue.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace dravik {

// A statement prepared on the server, with positional parameter markers "?".
// Outside a transaction started on the connection each execution runs in a
// transaction of its own, committed when it completes (for a cursor: when the
// cursor is closed). It must not outlive its connection.
class SqlStatement {
public:
    virtual ~SqlStatement() = default;

    // The result columns; empty when the statement returns no rows.
    virtual const std::vector<SqlColumn>& columns() const = 0;

    virtual std::size_t parameterCount() const = 0;
    // Gives parameter `index` (from 0) its value, copied; SqlNull for NULL.
    virtual void bind(std::size_t index, const SqlValue& value) = 0;

    // Executes the statement and returns the number of rows it affected; a
    // cursor that it returns is closed unread.
    virtual std::int64_t execute() = 0;

    // Executes the statement and returns its cursor, before the first row; a
    // null pointer when the statement returns no cursor (it was executed).
    virtual std::unique_ptr<SqlCursor> open() = 0;

    // Whether executing it gives a cursor, whose own transaction commits
    // only when the cursor closes.
    virtual bool returnsCursor() const noexcept = 0;
};

} // namespace dravik
