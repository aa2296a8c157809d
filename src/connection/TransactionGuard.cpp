/*
 * Ties one transaction to a scope: the constructor starts one only when the connection has none
 * and marks it pending, commit and rollback act only while pending, and the destructor rolls back
 * whatever is still pending.
 */
#include "connection/TransactionGuard.h"

#include "connection/SqlConnection.h"

namespace dravik {

TransactionGuard::TransactionGuard(SqlConnection& connection)
    : connection_(connection)
{
    if (connection_.inTransaction())
        return;
    connection_.startTransaction();
    pending_ = true;
}

TransactionGuard::~TransactionGuard()
{
    try {
        rollback();
    } catch (...) {
        // The server rolls back what an ended attachment left open.
    }
}

void TransactionGuard::commit()
{
    if (!pending_)
        return;
    connection_.commit();
    pending_ = false;
}

void TransactionGuard::rollback()
{
    if (!pending_)
        return;
    // Cleared before the call, so a rollback that throws is not tried again by the destructor.
    pending_ = false;
    if (connection_.inTransaction())
        connection_.rollback();
}

} // namespace dravik
