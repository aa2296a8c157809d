#pragma once

#include "connection/ConnectionParamList.h"
#include "connection/SqlDriver.h"
#include "connection/SqlDriverError.h"
#include "connection/SqlValue.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace dravik {

class SqlQuery;

// The connection to one database: its fixed set-up, its parameter list, the
// driver connection while it is open, and the statement objects that run on
// it. Failures throw ESqlError. Its statement objects must not outlive it.
// A failure that shows the server dropped the attachment closes the
// connection, so the next statement or transaction opens it again.
class SqlConnection {
public:
    // The fixed set-up and the parameter list of a new window.
    SqlConnection();
    ~SqlConnection();
    SqlConnection(const SqlConnection&) = delete;
    SqlConnection& operator=(const SqlConnection&) = delete;

    const std::string& driverName() const noexcept { return driverName_; }
    const std::string& libraryName() const noexcept { return libraryName_; }
    const std::string& getDriverFunc() const noexcept { return getDriverFunc_; }
    const std::string& vendorLib() const noexcept { return vendorLib_; }
    void setDriverName(std::string name) { driverName_ = std::move(name); }
    void setLibraryName(std::string name) { libraryName_ = std::move(name); }
    void setGetDriverFunc(std::string name) { getDriverFunc_ = std::move(name); }
    void setVendorLib(std::string name) { vendorLib_ = std::move(name); }

    ConnectionParamList& params() noexcept { return params_; }
    const ConnectionParamList& params() const noexcept { return params_; }

    // Runs after every successful open; an error it throws leaves the
    // connection open.
    void setAfterConnect(std::function<void()> handler) { afterConnect_ = std::move(handler); }

    // Opens the connection with the current parameter list, unless it is
    // open; a failure leaves it closed.
    void open();
    // Opens it again after the server dropped it, as open() does but without
    // the after-connect event: the same database, whose catalog is known.
    void reconnect();
    // Closes the open statement objects, then the driver connection.
    void close() noexcept;
    bool isOpen() const noexcept { return connection_ != nullptr; }

    // Asks the server to stop the call another thread is running on the open
    // connection (see SqlDriverConnection::cancelOperation); false when it is
    // closed or the client library cannot cancel. Safe to call while that
    // thread opens or closes the connection.
    bool cancelOperation() noexcept;

    // The message of the last driver failure.
    const std::string& lastError() const noexcept { return lastError_; }

    // The driver's answers when the connection opened.
    int maxStatementsPerConnection() const noexcept { return maxStatements_; }
    const std::string& quoteCharacter() const noexcept { return quoteCharacter_; }
    bool supportsTransactions() const noexcept { return supportsTransactions_; }
    bool supportsMultipleTransactions() const noexcept { return supportsMultipleTransactions_; }

    // The "LocaleCode" parameter read as a hexadecimal number.
    std::uint32_t localeCode() const;

    // One transaction at a time; statements run in it while it is active.
    bool inTransaction() const;
    // Opens the connection first when it is closed.
    void startTransaction();
    void commit();
    void rollback();

    // Prepares a fresh statement with positional "?" markers, binds
    // `parameters` in order, executes it and returns the rows it affected.
    // Opens the connection first when it is closed.
    std::int64_t execute(const std::string& text, const std::vector<SqlValue>& parameters);

    // Sees each text and its parameters that execute() is about to send.
    using StatementTrace = std::function<void(const std::string&, const std::vector<SqlValue>&)>;
    void setStatementTrace(StatementTrace trace) { trace_ = std::move(trace); }

    // The open driver connection, opening it first when it is closed.
    SqlDriverConnection& driverConnection();

    // Runs `action`, turning a driver failure into ESqlError with the composed
    // message, which becomes the last error.
    template <typename Action> auto driverCall(Action&& action) -> decltype(action())
    {
        try {
            return action();
        } catch (const SqlDriverError& error) {
            raise(error);
        }
    }

private:
    friend class SqlQuery;
    void enroll(SqlQuery* query);
    void withdraw(SqlQuery* query) noexcept;

    [[noreturn]] void raise(const SqlDriverError& error);
    // Opens the driver connection with the current parameter list.
    void attach();
    void checkSetUp() const;
    SqlDriverEntry driverEntry();
    void setOptions(SqlDriverConnection& connection) const;
    void readDriverAnswers(SqlDriverConnection& connection, const std::string& user);
    // The driver connection; a driver failure when the connection is closed.
    SqlDriverConnection& openConnection() const;

    std::string driverName_;
    std::string libraryName_;
    std::string getDriverFunc_;
    std::string vendorLib_;
    ConnectionParamList params_;
    std::function<void()> afterConnect_;
    StatementTrace trace_;
    std::unique_ptr<SqlDriver> driver_;
    std::unique_ptr<SqlDriverConnection> connection_;
    // Held while connection_ changes and while another thread cancels on it.
    mutable std::mutex connectionChange_;
    std::vector<SqlQuery*> queries_;
    std::string lastError_;
    std::string quoteCharacter_;
    int maxStatements_ = 0;
    bool supportsTransactions_ = false;
    bool supportsMultipleTransactions_ = false;
};

} // namespace dravik
