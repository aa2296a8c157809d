/*
 * Loads a Firebird client library, binds the entry points the driver calls, and keeps one instance
 * per library name. The constructor resolves each required symbol through the resolve lambda and
 * counts those absent; load refuses a library with any missing and caches the rest under a mutex.
 * errorText turns a status vector into lines of text through whichever interpret function the
 * library has. check throws SqlDriverError for an error status and flags whether the error means
 * the attachment was lost.
 */
#include "connection/firebird/FirebirdClient.h"

#include "connection/SqlDriverError.h"

#include <map>
#include <mutex>

namespace dravik {

FirebirdClient::FirebirdClient(DynamicLibrary library)
    : library_(std::move(library))
{
    // The pointer type comes from the member being assigned, so each name is looked up with its
    // own signature; a null result counts as missing.
    auto resolve = [this](auto& function, const char* name) {
        function = library_.function<std::remove_reference_t<decltype(function)>>(name);
        if (!function)
            ++missing_;
    };
    resolve(attachDatabase, "isc_attach_database");
    resolve(detachDatabase, "isc_detach_database");
    resolve(startMultiple, "isc_start_multiple");
    resolve(commitTransaction, "isc_commit_transaction");
    resolve(commitRetaining, "isc_commit_retaining");
    resolve(rollbackTransaction, "isc_rollback_transaction");
    resolve(allocateStatement, "isc_dsql_allocate_statement");
    resolve(prepare, "isc_dsql_prepare");
    resolve(describe, "isc_dsql_describe");
    resolve(describeBind, "isc_dsql_describe_bind");
    resolve(execute, "isc_dsql_execute");
    resolve(execute2, "isc_dsql_execute2");
    resolve(fetch, "isc_dsql_fetch");
    resolve(freeStatement, "isc_dsql_free_statement");
    resolve(sqlInfo, "isc_dsql_sql_info");
    resolve(openBlob, "isc_open_blob2");
    resolve(createBlob, "isc_create_blob2");
    resolve(getSegment, "isc_get_segment");
    resolve(putSegment, "isc_put_segment");
    resolve(closeBlob, "isc_close_blob");
    resolve(cancelBlob, "isc_cancel_blob");
    resolve(interprete, "isc_interprete");
    // These two bypass resolve, so a library without them still loads and the members stay null;
    // errorText and cancelOperation test for that.
    interpret = library_.function<decltype(interpret)>("fb_interpret");
    cancelOperation = library_.function<decltype(cancelOperation)>("fb_cancel_operation");
}

std::shared_ptr<const FirebirdClient> FirebirdClient::load(const std::string& library)
{
    // Loaded once per name and kept until the program ends: connections come
    // and go, the client's own state (its threads, the embedded engine) stays.
    static std::mutex mutex;
    static std::map<std::string, std::shared_ptr<const FirebirdClient>> loaded;
    const std::lock_guard lock(mutex);
    if (auto found = loaded.find(library); found != loaded.end())
        return found->second;
    try {
        auto client = std::make_shared<const FirebirdClient>(DynamicLibrary(library));
        // A library lacking a required function is not cached, so a later load of the same name
        // tries again.
        if (client->missing_ > 0)
            return nullptr;
        loaded.emplace(library, client);
        return client;
    } catch (const DynamicLibraryError&) {
        return nullptr;
    }
}

std::string FirebirdClient::errorText(const ISC_STATUS* status) const
{
    std::string text;
    char line[1024];
    // Both calls only advance the pointer through the vector.
    auto* next = const_cast<ISC_STATUS*>(status);
    for (;;) {
        // Each call writes one message into line and moves next past the arguments it used; a
        // length of zero or less means no messages are left.
        const ISC_LONG length = interpret
            ? interpret(line, sizeof line, const_cast<const ISC_STATUS**>(&next))
            : interprete(line, &next);
        if (length <= 0)
            break;
        if (!text.empty())
            text += "\r\n";
        text += line;
    }
    return text;
}

namespace {

// Errors after which the attachment is gone: the server shut it down, or the
// network to it failed.
bool dropsConnection(ISC_STATUS code)
{
    switch (code) {
    case isc_network_error:
    case isc_net_read_err:
    case isc_net_write_err:
    case isc_net_server_shutdown:
    case isc_lost_db_connection:
    case isc_conn_lost:
    case isc_att_shutdown:
    case isc_shutdown:
    case isc_bad_db_handle:
        return true;
    default:
        return false;
    }
}

bool reportsDroppedConnection(const ISC_STATUS* status)
{
    // A cstring argument takes three slots and any other two; e.g. {isc_arg_gds, code,
    // isc_arg_string, text, isc_arg_end} visits slots 0 and 2, then stops at slot 4.
    for (const ISC_STATUS* at = status; *at != isc_arg_end;) {
        if (*at == isc_arg_gds && dropsConnection(at[1]))
            return true;
        at += *at == isc_arg_cstring ? 3 : 2;
    }
    return false;
}

} // namespace

void FirebirdClient::check(const ISC_STATUS* status) const
{
    // The vector holds an error when its first slot is 1 and the code after it is non-zero; that
    // code and the dropped-connection flag go into the exception.
    if (status[0] == 1 && status[1] != 0)
        throw SqlDriverError(
            SqlStatus::ServerError, errorText(status), status[1], reportsDroppedConnection(status));
}

} // namespace dravik
