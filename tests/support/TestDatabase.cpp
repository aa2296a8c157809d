/*
 * Creates and drops Firebird databases on the test server through the client's C API, and supplies
 * that server's address and password. check and errorText turn an ISC status vector into an
 * exception carrying its messages. attach builds a parameter block for SYSDBA. runCommitted runs
 * one statement in a transaction of its own. TestDatabase's constructor creates the database, runs
 * the setup statements and detaches; the destructor attaches again to drop it.
 */
#include "TestDatabase.h"

#include "connection/firebird/FirebirdLockFolder.h"
#include "platform/PrivateFolder.h"

#include <cstdlib>
#include <ibase.h>
#include <stdexcept>
#include <sys/stat.h>

namespace dravik::test {

namespace {

// fb_interpret moves `next` along the status vector, giving one message per call. The messages are
// joined with newlines.
std::string errorText(const ISC_STATUS* status)
{
    std::string text;
    char line[1024];
    const ISC_STATUS* next = status;
    while (fb_interpret(line, sizeof line, &next) > 0)
        text += std::string(text.empty() ? "" : "\n") + line;
    return text;
}

// In the status vector convention, 1 followed by a nonzero code marks an error.
void check(const ISC_STATUS* status, const std::string& what)
{
    if (status[0] == 1 && status[1] != 0)
        throw std::runtime_error(what + ": " + errorText(status));
}

std::string quoted(const std::string& text)
{
    return "'" + text + "'";
}

// The parameter block is a version byte, then for each entry a tag byte, a length byte and the
// value's bytes.
isc_db_handle attach(const std::string& name)
{
    const std::string user = "SYSDBA";
    const std::string password = testServerPassword();
    std::string block(1, isc_dpb_version1);
    for (auto [tag, value] :
        { std::pair { isc_dpb_user_name, user }, std::pair { isc_dpb_password, password } }) {
        block += static_cast<char>(tag);
        block += static_cast<char>(value.size());
        block += value;
    }
    ISC_STATUS_ARRAY status {};
    isc_db_handle database = 0;
    isc_attach_database(status, 0, name.c_str(), &database, static_cast<short>(block.size()), block.data());
    check(status, "attach " + name);
    return database;
}

// The message is read before rollback because the rollback writes into the same status array. The
// 3 passed to the execute call is the SQL dialect.
void runCommitted(isc_db_handle& database, const std::string& sql)
{
    ISC_STATUS_ARRAY status {};
    isc_tr_handle transaction = 0;
    isc_start_transaction(status, &transaction, 1, &database, 0, nullptr);
    check(status, "start transaction");
    isc_dsql_execute_immediate(status, &database, &transaction, 0, sql.c_str(), 3, nullptr);
    if (status[0] == 1 && status[1] != 0) {
        const std::string text = errorText(status);
        isc_rollback_transaction(status, &transaction);
        throw std::runtime_error(sql + ": " + text);
    }
    isc_commit_transaction(status, &transaction);
    check(status, sql);
}

} // namespace

std::string testServerHost()
{
    return "127.0.0.1";
}

// An empty variable counts as unset.
std::string testServerPassword()
{
    const char* password = std::getenv("DRAVIK_TEST_PASSWORD");
    return password && *password ? password : "quillfern";
}

TestDatabase::TestDatabase(const std::vector<std::string>& setUp)
{
    // The client reads the embedded engine's lock folder at its first call;
    // set it as the program does, for tests that go on to open files embedded.
    usePrivateFirebirdLockFolder(PrivateFolder::defaultPath());
    // The server runs as a user of its own.
    ::chmod(folder_.path().c_str(), 0777);
    path_ = folder_ / "TEST.FDB";

    ISC_STATUS_ARRAY status {};
    isc_db_handle database = 0;
    isc_tr_handle none = 0;
    // CREATE DATABASE through execute-immediate needs no attachment or transaction and fills in
    // `database`. The error names the server because this is the first call made to it.
    const std::string create = "CREATE DATABASE " + quoted(remoteName()) + " USER 'SYSDBA' PASSWORD "
        + quoted(testServerPassword()) + " PAGE_SIZE 8192";
    isc_dsql_execute_immediate(status, &database, &none, 0, create.c_str(), 3, nullptr);
    check(status, "Firebird test server on " + testServerHost());
    try {
        for (const std::string& sql : setUp)
            runCommitted(database, sql);
    } catch (...) {
        // Dropping also detaches, so a failed setup leaves no database behind on the server.
        isc_drop_database(status, &database);
        throw;
    }
    // Detaching here leaves the tests' own connections as the only attachments.
    isc_detach_database(status, &database);
}

TestDatabase::~TestDatabase()
{
    try {
        // Attaches afresh because the constructor detached; a drop needs an attachment.
        isc_db_handle database = attach(remoteName());
        ISC_STATUS_ARRAY status {};
        isc_drop_database(status, &database);
    } catch (const std::exception&) {
        // Still attached elsewhere: the folder goes all the same.
    }
}

std::string TestDatabase::remoteName() const
{
    return testServerHost() + ":" + path_;
}

} // namespace dravik::test
