#pragma once

#include "connection/firebird/FirebirdClient.h"

#include <utility>

namespace dravik {

// Owners of the client's handles. Each releases its handle when destroyed,
// ignoring any error, so that a destructor never throws.
template <typename Traits> class FirebirdHandle {
public:
    using Handle = typename Traits::Handle;

    explicit FirebirdHandle(const FirebirdClient& client) noexcept
        : client_(&client)
    {
    }
    ~FirebirdHandle() { reset(); }

    FirebirdHandle(FirebirdHandle&& other) noexcept
        : client_(other.client_)
        , handle_(std::exchange(other.handle_, Handle {}))
    {
    }
    FirebirdHandle& operator=(FirebirdHandle&& other) noexcept
    {
        if (this != &other) {
            reset();
            client_ = other.client_;
            handle_ = std::exchange(other.handle_, Handle {});
        }
        return *this;
    }

    // For the client calls, which take the handle by address; those that end
    // it also zero it.
    Handle* address() noexcept { return &handle_; }
    Handle get() const noexcept { return handle_; }
    explicit operator bool() const noexcept { return handle_ != Handle {}; }

    void reset() noexcept
    {
        if (handle_) {
            FirebirdStatus status;
            Traits::release(*client_, status, &handle_);
            handle_ = Handle {};
        }
    }

    const FirebirdClient& client() const noexcept { return *client_; }

private:
    const FirebirdClient* client_;
    Handle handle_ {};
};

struct AttachmentTraits {
    using Handle = isc_db_handle;
    static void release(const FirebirdClient& c, ISC_STATUS* s, Handle* h) { c.detachDatabase(s, h); }
};

// An unfinished transaction is rolled back.
struct TransactionTraits {
    using Handle = isc_tr_handle;
    static void release(const FirebirdClient& c, ISC_STATUS* s, Handle* h) { c.rollbackTransaction(s, h); }
};

struct StatementTraits {
    using Handle = isc_stmt_handle;
    static void release(const FirebirdClient& c, ISC_STATUS* s, Handle* h)
    {
        c.freeStatement(s, h, DSQL_drop);
    }
};

// A BLOB being written and not closed is cancelled; one being read is closed.
struct BlobTraits {
    using Handle = isc_blob_handle;
    static void release(const FirebirdClient& c, ISC_STATUS* s, Handle* h) { c.cancelBlob(s, h); }
};

using FirebirdAttachment = FirebirdHandle<AttachmentTraits>;
using FirebirdTransaction = FirebirdHandle<TransactionTraits>;
using FirebirdStatementHandle = FirebirdHandle<StatementTraits>;
using FirebirdBlob = FirebirdHandle<BlobTraits>;

} // namespace dravik
