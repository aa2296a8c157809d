#pragma once

#include "connection/firebird/FirebirdDescriptor.h"
#include "connection/firebird/FirebirdHandles.h"
#include "connection/firebird/FirebirdParameters.h"
#include "connection/SqlStatement.h"

#include <array>
#include <optional>
#include <string>

namespace dravik {

class FirebirdConnection;

class FirebirdStatement : public SqlStatement {
public:
    // Prepares `text` on the server.
    FirebirdStatement(FirebirdConnection& connection, const std::string& text);

    const std::vector<SqlColumn>& columns() const override { return columns_; }
    std::size_t parameterCount() const override { return parameters_.size(); }
    void bind(std::size_t index, const SqlValue& value) override { parameters_.bind(index, value); }
    std::int64_t execute() override;
    std::unique_ptr<SqlCursor> open() override;
    bool returnsCursor() const noexcept override;

    // For the cursor.
    FirebirdConnection& connection() noexcept { return connection_; }
    isc_stmt_handle* handle() noexcept { return handle_.address(); }
    const FirebirdDescriptor& output() const noexcept { return output_; }
    // Closes the server's cursor.
    void closeCursor() noexcept;

private:
    // The server's answer about the statement for one information item.
    std::array<char, 64> information(char item);
    int queryType();
    std::int64_t rowsAffected();
    // The transaction started on the connection, else a new one of the
    // statement's own, which `own` then holds.
    FirebirdTransaction& transactionFor(std::optional<FirebirdTransaction>& own);
    void run(FirebirdTransaction& transaction);
    void describe(FirebirdDescriptor& area, bool input);

    FirebirdConnection& connection_;
    FirebirdStatementHandle handle_;
    FirebirdDescriptor input_;
    FirebirdDescriptor output_;
    FirebirdParameters parameters_;
    std::vector<SqlColumn> columns_;
    int type_ = 0;
    bool cursorOpen_ = false;
};

} // namespace dravik
