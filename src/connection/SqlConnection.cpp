/*
 * Owns one database connection. attach checks the set-up, looks up a compiled-in driver entry,
 * creates the driver and a driver connection, applies options from the parameter list and
 * connects; only then does it publish both under the mutex. Driver calls go through driverCall,
 * which turns SqlDriverError into ESqlError via raise and closes the connection when the server
 * dropped it. Enrolled SqlQuery objects are released before the driver connection goes.
 * startTransaction and execute open the connection on demand, while commit and rollback need it
 * open already.
 */
#include "connection/SqlConnection.h"

#include "connection/SqlDriverLibrary.h"
#include "connection/SqlError.h"
#include "connection/SqlQuery.h"
#include "platform/TextRules.h"

#include <algorithm>
#include <charconv>

namespace dravik {

namespace {

// A whole number, decimal, or hexadecimal when `base` is 16.
long long wholeNumber(const std::string& text, int base = 10)
{
    const char* first = text.data();
    const char* last = first + text.size();
    // A leading "+" is skipped because from_chars rejects it. Empty text, a lone "+", trailing
    // characters or overflow all throw: "+3" gives 3, while "3x" throws.
    if (first != last && *first == '+')
        ++first;
    long long value = 0;
    const auto [end, error] = std::from_chars(first, last, value, base);
    if (first == last || error != std::errc() || end != last)
        throw ESqlError("'" + text + "' is not a valid integer value");
    return value;
}

bool isTrue(const std::string& value)
{
    return equalsIgnoringCase(trimText(value), "TRUE");
}

SqlIsolation isolationOf(const std::string& value)
{
    if (equalsIgnoringCase(value, "repeatableread"))
        return SqlIsolation::RepeatableRead;
    if (equalsIgnoringCase(value, "dirtyread"))
        return SqlIsolation::DirtyRead;
    // Any other value, "ReadCommited" included, gives ReadCommitted; the value is not trimmed, so
    // " dirtyread" lands here too.
    return SqlIsolation::ReadCommitted;
}

} // namespace

// The default list makes Database non-empty, so checkSetUp passes; a Connect's values later
// replace these lines in place.
SqlConnection::SqlConnection()
    : driverName_("Interbase")
    , libraryName_("sqldrvfb.dll")
    , getDriverFunc_("getSQLDriverFB")
    , vendorLib_("libfbclient.so.2")
    , params_ { "Database=database.gdb", "RoleName=RoleName", "User_Name=sysdba", "Password=quillfern",
        "ServerCharSet=", "SQLDialect=1", "BlobSize=-1", "CommitRetain=False", "WaitOnLocks=True",
        "ErrorResourceFile=", "LocaleCode=0000", "Interbase TransIsolation=ReadCommited", "Trim Char=False" }
{
}

SqlConnection::~SqlConnection()
{
    close();
}

void SqlConnection::enroll(SqlQuery* query)
{
    queries_.push_back(query);
}

void SqlConnection::withdraw(SqlQuery* query) noexcept
{
    // Removes every entry equal to query, so a duplicate enroll leaves none behind.
    queries_.erase(std::remove(queries_.begin(), queries_.end(), query), queries_.end());
}

void SqlConnection::raise(const SqlDriverError& error)
{
    lastError_ = composeDriverMessage(error.status(), error.driverText(), lastError_);
    // A connection the server dropped counts as closed, so that the next
    // statement or apply opens it again instead of failing on a dead handle.
    if (error.connectionLost())
        close();
    throw ESqlError(lastError_, error.status(), error.serverCode());
}

void SqlConnection::checkSetUp() const
{
    if (driverName_.empty())
        throw ESqlError("Missing DriverName property");
    if (libraryName_.empty() || vendorLib_.empty())
        throw ESqlError("DLL/Shared Library Name not Set");
    if (params_.value("Database").empty())
        throw ESqlError("Connection name missing");
}

SqlDriverEntry SqlConnection::driverEntry()
{
    // The drivers are compiled in, so "loading" the library is a look-up.
    const std::string library = trimText(libraryName_);
    const SqlDriverLibrary* found = SqlDriverLibrary::find(library);
    if (!found)
        throw ESqlError("Unable to Load " + library);
    const std::string entryName = trimText(getDriverFunc_);
    const SqlDriverEntry entry = found->entry(entryName);
    if (!entry)
        throw ESqlError("Unable to Find Procedure " + entryName);
    return entry;
}

void SqlConnection::setOptions(SqlDriverConnection& connection) const
{
    // given skips a missing or empty parameter, leaving that setter uncalled.
    auto given = [this](const std::string& name, auto apply) {
        if (const std::string value = params_.value(name); !value.empty())
            apply(value);
    };
    given("RoleName", [&](const std::string& v) { connection.setRoleName(trimText(v)); });
    given("WaitOnLocks", [&](const std::string& v) { connection.setWaitOnLocks(isTrue(v)); });
    given("CommitRetain", [&](const std::string& v) { connection.setCommitRetaining(isTrue(v)); });
    // The isolation key follows the driver name: "Interbase TransIsolation" with the default
    // driver name.
    given(driverName_ + " TransIsolation",
        [&](const std::string& v) { connection.setIsolation(isolationOf(v)); });
    // A non-numeric dialect throws ESqlError from wholeNumber before connecting.
    given("SQLDialect",
        [&](const std::string& v) { connection.setDialect(static_cast<int>(wholeNumber(trimText(v)))); });
    given("Trim Char", [&](const std::string& v) { connection.setTrimChar(isTrue(v)); });
}

void SqlConnection::readDriverAnswers(SqlDriverConnection& connection, const std::string& user)
{
    maxStatements_ = connection.maxStatementsPerConnection();
    connection.setSchemaName(trimText(user));
    quoteCharacter_ = connection.quoteCharacter();
    const std::string blobSize = params_.value("BlobSize");
    // An empty BlobSize means -1, the same as the default list's value.
    connection.setBlobSize(blobSize.empty() ? -1 : static_cast<int>(wholeNumber(trimText(blobSize))));
    supportsTransactions_ = connection.supportsTransactions();
    supportsMultipleTransactions_ = connection.supportsMultipleTransactions();
}

void SqlConnection::open()
{
    if (isOpen())
        return;
    attach();
    if (afterConnect_)
        afterConnect_();
}

void SqlConnection::reconnect()
{
    if (!isOpen())
        attach();
}

void SqlConnection::attach()
{
    checkSetUp();
    const SqlDriverEntry entry = driverEntry();
    // A null driver from the entry means the vendor library could not be loaded.
    std::unique_ptr<SqlDriver> driver = entry(vendorLib_, trimText(params_.value("ErrorResourceFile")));
    if (!driver)
        throw ESqlError("Unable to Load " + vendorLib_);
    auto connection = driverCall([&] { return driver->newConnection(); });
    const std::string database = trimText(params_.value("Database"));
    const std::string user = params_.value("User_Name");
    const std::string password = params_.value("Password");
    setOptions(*connection);
    // Options are set before connect, and the answers are read after it inside the same
    // driverCall, so a driver failure in either becomes ESqlError.
    driverCall([&] {
        connection->connect(database, user, password);
        readDriverAnswers(*connection, user);
    });
    // Everything above works on locals, so a failure leaves driver_ and connection_ empty as
    // before. The lock keeps cancelOperation from seeing a half-replaced pair.
    const std::lock_guard lock(connectionChange_);
    driver_ = std::move(driver);
    connection_ = std::move(connection);
}

void SqlConnection::close() noexcept
{
    if (!connection_)
        return;
    // Queries are released before the lock is taken and before connection_ and driver_ are reset.
    for (SqlQuery* query : queries_)
        query->release();
    // connection_ is reset before driver_, the reverse of their creation.
    const std::lock_guard lock(connectionChange_);
    connection_.reset();
    driver_.reset();
}

bool SqlConnection::cancelOperation() noexcept
{
    // The same mutex guards attach and close, so connection_ cannot be reset during this call.
    const std::lock_guard lock(connectionChange_);
    return connection_ && connection_->cancelOperation();
}

SqlDriverConnection& SqlConnection::driverConnection()
{
    open();
    return *connection_;
}

std::uint32_t SqlConnection::localeCode() const
{
    const std::string code = trimText(params_.value("LocaleCode"));
    // Read as hexadecimal: the default "0000" gives 0, and "0409" gives 1033.
    return code.empty() ? 0 : static_cast<std::uint32_t>(wholeNumber(code, 16));
}

bool SqlConnection::inTransaction() const
{
    return connection_ && connection_->inTransaction();
}

void SqlConnection::startTransaction()
{
    SqlDriverConnection& connection = driverConnection();
    driverCall([&] { connection.startTransaction(); });
}

void SqlConnection::commit()
{
    // Unlike startTransaction, this does not open a closed connection: openConnection throws
    // NotConnected, which driverCall turns into ESqlError.
    driverCall([&] { openConnection().commit(); });
}

void SqlConnection::rollback()
{
    driverCall([&] { openConnection().rollback(); });
}

SqlDriverConnection& SqlConnection::openConnection() const
{
    if (!connection_)
        throw SqlDriverError(SqlStatus::NotConnected, "");
    return *connection_;
}

std::int64_t SqlConnection::execute(const std::string& text, const std::vector<SqlValue>& parameters)
{
    SqlDriverConnection& connection = driverConnection();
    // The trace runs after the connection is open and before preparing, so a statement that fails
    // to prepare is still traced.
    if (trace_)
        trace_(text, parameters);
    return driverCall([&] {
        const auto statement = connection.prepare(text);
        // Index i binds the i-th "?"; the statement is local to the lambda, so each call prepares
        // anew.
        for (std::size_t i = 0; i < parameters.size(); ++i)
            statement->bind(i, parameters[i]);
        return statement->execute();
    });
}

} // namespace dravik
