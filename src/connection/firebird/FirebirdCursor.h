#pragma once

#include "connection/SqlCursor.h"
#include "connection/firebird/FirebirdHandles.h"

#include <optional>
#include <string>
#include <vector>

namespace dravik {

class FirebirdStatement;

// The rows of an executed query, read straight from the statement's output
// buffers; BLOB values are read whole into buffers of their own at each fetch.
class FirebirdCursor : public SqlCursor {
public:
    // `own` is the statement's own transaction, committed when the cursor
    // closes; empty when the query runs in the connection's transaction.
    FirebirdCursor(FirebirdStatement& statement, std::optional<FirebirdTransaction> own);
    ~FirebirdCursor() override;
    FirebirdCursor(const FirebirdCursor&) = delete;
    FirebirdCursor& operator=(const FirebirdCursor&) = delete;

    const std::vector<SqlColumn>& columns() const override;
    bool fetch() override;

    bool isNull(std::size_t column) const override;
    std::int64_t asInt64(std::size_t column) const override;
    double asDouble(std::size_t column) const override;
    std::string_view asBytes(std::size_t column) const override;
    std::int32_t asDate(std::size_t column) const override;
    std::uint32_t asTime(std::size_t column) const override;
    DayTicks asTimestamp(std::size_t column) const override;
    SqlValueView valueView(std::size_t column) const override;

private:
    const XSQLVAR& variable(std::size_t column) const;
    void readBlob(std::size_t column);

    FirebirdStatement& statement_;
    std::optional<FirebirdTransaction> own_;
    // Per column, resolved once: the indicator the client sets, a constant
    // "not null" for a NOT NULL column, a constant "null" for a kind the driver
    // does not read. isNull is called for every value of every row.
    std::vector<const short*> nullIndicators_;
    std::vector<std::string> blobs_;
    std::vector<std::size_t> blobColumns_;
    bool trimChar_;
    bool atEnd_ = false;
};

} // namespace dravik
