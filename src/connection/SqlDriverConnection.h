#pragma once

#include "connection/SqlStatement.h"

#include <memory>
#include <string>

namespace dravik {

enum class SqlIsolation { ReadCommitted, RepeatableRead, DirtyRead };

// One connection of the SQL driver. Failures throw SqlDriverError. Destroying
// it closes and releases it; every statement must be gone first.
class SqlDriverConnection {
public:
    virtual ~SqlDriverConnection() = default;

    // Options, given before connect.
    virtual void setRoleName(const std::string& role) = 0;
    virtual void setWaitOnLocks(bool wait) = 0;
    virtual void setCommitRetaining(bool retaining) = 0;
    virtual void setIsolation(SqlIsolation isolation) = 0;
    virtual void setDialect(int dialect) = 0;
    virtual void setTrimChar(bool trim) = 0;

    virtual void connect(const std::string& database, const std::string& user, const std::string& password)
        = 0;

    // Asked and set after connecting.
    virtual int maxStatementsPerConnection() const = 0; // 0: no limit
    virtual void setSchemaName(const std::string& schema) = 0;
    virtual std::string quoteCharacter() const = 0; // may be empty
    virtual void setBlobSize(int kilobytes) = 0; // -1: BLOB values whole
    virtual bool supportsTransactions() const = 0;
    virtual bool supportsMultipleTransactions() const = 0;

    virtual std::unique_ptr<SqlStatement> prepare(const std::string& text) = 0;

    // Asks the server to stop the call that another thread is running on this
    // connection, which then fails. Safe to call from any thread while the
    // connection exists. False when the client library cannot cancel.
    virtual bool cancelOperation() noexcept = 0;

    // The transaction started here; statements run in it while it is active.
    virtual bool inTransaction() const = 0;
    virtual void startTransaction() = 0;
    virtual void commit() = 0;
    virtual void rollback() = 0;
};

} // namespace dravik
