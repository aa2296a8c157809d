#pragma once

#include "connection/SqlDriverConnection.h"
#include "connection/firebird/FirebirdHandles.h"

#include <memory>
#include <optional>
#include <string>

namespace dravik {

// A connection of the Firebird driver: one attachment, at most one
// transaction started on it, and the options its statements follow.
class FirebirdConnection : public SqlDriverConnection {
public:
    explicit FirebirdConnection(std::shared_ptr<const FirebirdClient> client);

    void setRoleName(const std::string& role) override { role_ = role; }
    void setWaitOnLocks(bool wait) override { waitOnLocks_ = wait; }
    void setCommitRetaining(bool retaining) override { commitRetaining_ = retaining; }
    void setIsolation(SqlIsolation isolation) override { isolation_ = isolation; }
    void setDialect(int dialect) override { dialect_ = dialect; }
    void setTrimChar(bool trim) override { trimChar_ = trim; }

    // A database name that starts with ":" (no server before it) is opened
    // through the embedded engine.
    void connect(const std::string& database, const std::string& user, const std::string& password) override;

    int maxStatementsPerConnection() const override { return 0; }
    void setSchemaName(const std::string& schema) override { schema_ = schema; }
    // Dialect 1 has no quoted identifiers.
    std::string quoteCharacter() const override { return dialect_ >= 3 ? "\"" : ""; }
    void setBlobSize(int kilobytes) override { blobSize_ = kilobytes; }
    bool supportsTransactions() const override { return true; }
    bool supportsMultipleTransactions() const override { return true; }

    std::unique_ptr<SqlStatement> prepare(const std::string& text) override;
    bool cancelOperation() noexcept override;

    bool inTransaction() const override { return transaction_.has_value(); }
    void startTransaction() override;
    void commit() override;
    void rollback() override;

    // For the statements of this connection.
    const FirebirdClient& client() const noexcept { return *client_; }
    isc_db_handle* attachment() noexcept { return attachment_.address(); }
    unsigned short dialect() const noexcept { return static_cast<unsigned short>(dialect_); }
    bool trimChar() const noexcept { return trimChar_; }
    // The most bytes of a BLOB value fetched; 0 for no limit.
    std::size_t blobLimit() const noexcept;
    // The transaction started on the connection, or nullptr.
    FirebirdTransaction* activeTransaction() noexcept { return transaction_ ? &*transaction_ : nullptr; }
    // A new transaction with the connection's isolation and lock wait.
    FirebirdTransaction begin();
    // Ends a transaction of a statement's own with a full commit.
    void commit(FirebirdTransaction& transaction);

private:
    void requireAttachment() const;

    std::shared_ptr<const FirebirdClient> client_;
    FirebirdAttachment attachment_;
    std::optional<FirebirdTransaction> transaction_;
    std::string role_;
    std::string schema_;
    SqlIsolation isolation_ = SqlIsolation::ReadCommitted;
    int dialect_ = 3;
    int blobSize_ = -1;
    bool waitOnLocks_ = true;
    bool commitRetaining_ = false;
    bool trimChar_ = false;
};

} // namespace dravik
