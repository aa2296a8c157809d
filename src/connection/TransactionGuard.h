#pragma once

namespace dravik {

class SqlConnection;

// A transaction of one piece of work: starts one on the connection unless one
// is active already (opening the connection first when it is closed), and
// rolls back the one it started unless it was committed or rolled back. A
// transaction it did not start is left to whoever started it. The destructor
// never throws.
class TransactionGuard {
public:
    explicit TransactionGuard(SqlConnection& connection);
    ~TransactionGuard();
    TransactionGuard(const TransactionGuard&) = delete;
    TransactionGuard& operator=(const TransactionGuard&) = delete;

    // Whether this guard started the transaction and has not ended it yet.
    bool pending() const noexcept { return pending_; }

    // Commits the transaction this guard started; after a failure it is still
    // pending, and rolled back when the guard goes.
    void commit();
    // Rolls back the transaction this guard started. A transaction that went
    // with a dropped connection needs nothing more.
    void rollback();

private:
    SqlConnection& connection_;
    bool pending_ = false;
};

} // namespace dravik
