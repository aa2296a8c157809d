#pragma once

#include "platform/DynamicLibrary.h"

#include <ibase.h>
#include <memory>
#include <string>

namespace dravik {

// The Firebird client library, loaded once per name for the life of the
// process, with the functions the driver calls resolved once. Only functions
// that every client since 1.5 exports are required.
class FirebirdClient {
public:
    // The client library of that name, or nullptr when it cannot be loaded or
    // lacks a function the driver needs.
    static std::shared_ptr<const FirebirdClient> load(const std::string& library);

    // Throws SqlDriverError with the server's text when `status` holds an error.
    void check(const ISC_STATUS* status) const;
    // The messages of a status vector, one per line.
    std::string errorText(const ISC_STATUS* status) const;

    template <typename F> using Fn = F*;

    Fn<decltype(isc_attach_database)> attachDatabase = nullptr;
    Fn<decltype(isc_detach_database)> detachDatabase = nullptr;
    Fn<decltype(isc_start_multiple)> startMultiple = nullptr;
    Fn<decltype(isc_commit_transaction)> commitTransaction = nullptr;
    Fn<decltype(isc_commit_retaining)> commitRetaining = nullptr;
    Fn<decltype(isc_rollback_transaction)> rollbackTransaction = nullptr;
    Fn<decltype(isc_dsql_allocate_statement)> allocateStatement = nullptr;
    Fn<decltype(isc_dsql_prepare)> prepare = nullptr;
    Fn<decltype(isc_dsql_describe)> describe = nullptr;
    Fn<decltype(isc_dsql_describe_bind)> describeBind = nullptr;
    Fn<decltype(isc_dsql_execute)> execute = nullptr;
    Fn<decltype(isc_dsql_execute2)> execute2 = nullptr;
    Fn<decltype(isc_dsql_fetch)> fetch = nullptr;
    Fn<decltype(isc_dsql_free_statement)> freeStatement = nullptr;
    Fn<decltype(isc_dsql_sql_info)> sqlInfo = nullptr;
    Fn<decltype(isc_open_blob2)> openBlob = nullptr;
    Fn<decltype(isc_create_blob2)> createBlob = nullptr;
    Fn<decltype(isc_get_segment)> getSegment = nullptr;
    Fn<decltype(isc_put_segment)> putSegment = nullptr;
    Fn<decltype(isc_close_blob)> closeBlob = nullptr;
    Fn<decltype(isc_cancel_blob)> cancelBlob = nullptr;
    // Declared by hand: the header marks it deprecated in favour of the next.
    ISC_LONG (*interprete)(ISC_SCHAR*, ISC_STATUS**) = nullptr;
    Fn<decltype(fb_interpret)> interpret = nullptr; // newer clients only
    Fn<decltype(fb_cancel_operation)> cancelOperation = nullptr; // newer clients only

    explicit FirebirdClient(DynamicLibrary library);

private:
    DynamicLibrary library_;
    int missing_ = 0; // required functions the library lacks
};

// A status vector, cleared.
struct FirebirdStatus {
    ISC_STATUS_ARRAY vector {};
    operator ISC_STATUS*() { return vector; }
};

} // namespace dravik
