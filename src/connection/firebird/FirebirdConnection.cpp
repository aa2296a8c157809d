/*
 * Implements the Firebird connection over the client's ISC calls. connect builds an attachment
 * parameter block from user, password, role and dialect, then attaches. begin builds a transaction
 * parameter block from isolation and lock wait and starts a transaction on the attachment.
 * startTransaction keeps one such transaction as the connection's own, which commit and rollback
 * end. Statements can take their own transaction from begin and end it through
 * commit(transaction). The setters only store options, so they take effect at the next connect or
 * begin.
 */
#include "connection/firebird/FirebirdConnection.h"

#include "connection/SqlDriverError.h"
#include "connection/firebird/FirebirdStatement.h"

namespace dravik {

namespace {

// Each entry is tag, one length byte, then the bytes, so a value over 255 bytes cannot be encoded
// and is rejected.
void addString(std::string& block, char tag, const std::string& value)
{
    if (value.size() > 255)
        throw SqlDriverError(SqlStatus::InvalidParameter, "");
    block += tag;
    block += static_cast<char>(value.size());
    block += value;
}

// The value goes out as four bytes, lowest first, after a length byte of 4; e.g. dialect 3 gives
// the tag, 4, 3, 0, 0, 0.
void addInteger(std::string& block, char tag, int value)
{
    block += tag;
    block += static_cast<char>(4);
    for (int shift = 0; shift < 32; shift += 8)
        block += static_cast<char>((static_cast<unsigned>(value) >> shift) & 0xFF);
}

// No character set is given: values pass as the bytes they are stored as.
std::string attachmentBlock(
    const std::string& user, const std::string& password, const std::string& role, int dialect)
{
    std::string block(1, isc_dpb_version1);
    addString(block, isc_dpb_user_name, user);
    addString(block, isc_dpb_password, password);
    if (!role.empty())
        addString(block, isc_dpb_sql_role_name, role);
    addInteger(block, isc_dpb_sql_dialect, dialect);
    return block;
}

std::string transactionBlock(SqlIsolation isolation, bool wait)
{
    // Every transaction is read-write; only the isolation and the lock wait vary.
    std::string block { isc_tpb_version3, isc_tpb_write };
    if (isolation == SqlIsolation::RepeatableRead) {
        block += static_cast<char>(isc_tpb_concurrency);
    } else {
        // The server has no dirty reads; read committed is the nearest.
        block += static_cast<char>(isc_tpb_read_committed);
        // With rec_version a read takes the latest committed version of a row instead of stopping
        // at a row with an uncommitted change.
        block += static_cast<char>(isc_tpb_rec_version);
    }
    block += static_cast<char>(wait ? isc_tpb_wait : isc_tpb_nowait);
    return block;
}

// One entry of the transaction's list of databases.
struct TransactionTarget {
    isc_db_handle* database;
    long blockLength;
    const char* block;
};

} // namespace

// attachment_ is built from *client_, which works only because client_ is declared before it.
FirebirdConnection::FirebirdConnection(std::shared_ptr<const FirebirdClient> client)
    : client_(std::move(client))
    , attachment_(*client_)
{
}

void FirebirdConnection::connect(
    const std::string& database, const std::string& user, const std::string& password)
{
    // A leading colon is stripped, e.g. ":data.fdb" is attached as "data.fdb".
    const std::string path = !database.empty() && database.front() == ':' ? database.substr(1) : database;
    const std::string block = attachmentBlock(user, password, role_, dialect_);
    FirebirdStatus status;
    // Any previous transaction and attachment are let go first, so a reconnect starts from empty
    // handles.
    transaction_.reset();
    attachment_.reset();
    client_->attachDatabase(
        status, 0, path.c_str(), attachment_.address(), static_cast<short>(block.size()), block.data());
    client_->check(status);
}

void FirebirdConnection::requireAttachment() const
{
    if (!attachment_)
        throw SqlDriverError(SqlStatus::NotConnected, "");
}

std::size_t FirebirdConnection::blobLimit() const noexcept
{
    // blobSize_ is in kilobytes; -1 by default, and any value of 0 or less, means no limit. E.g.
    // 64 gives 65536 bytes.
    return blobSize_ > 0 ? static_cast<std::size_t>(blobSize_) * 1024 : 0;
}

FirebirdTransaction FirebirdConnection::begin()
{
    requireAttachment();
    const std::string block = transactionBlock(isolation_, waitOnLocks_);
    // The only target is this connection's attachment with its block; block stays alive until
    // startMultiple returns.
    TransactionTarget target { attachment_.address(), static_cast<long>(block.size()), block.data() };
    FirebirdTransaction transaction(*client_);
    FirebirdStatus status;
    client_->startMultiple(status, transaction.address(), 1, &target);
    client_->check(status);
    return transaction;
}

void FirebirdConnection::commit(FirebirdTransaction& transaction)
{
    // A statement such as COMMIT may have ended it already.
    if (!transaction)
        return;
    FirebirdStatus status;
    client_->commitTransaction(status, transaction.address());
    client_->check(status);
}

void FirebirdConnection::startTransaction()
{
    if (transaction_)
        throw SqlDriverError(SqlStatus::NotSupported, "A transaction is already active");
    transaction_.emplace(begin());
}

void FirebirdConnection::commit()
{
    if (!transaction_)
        throw SqlDriverError(SqlStatus::InvalidHandle, "No transaction is active");
    FirebirdStatus status;
    if (commitRetaining_) {
        // The transaction's context carries on; it stays active.
        client_->commitRetaining(status, transaction_->address());
        client_->check(status);
        return;
    }
    // transaction_ is dropped only after check passes, so a failed commit leaves it active for a
    // rollback.
    client_->commitTransaction(status, transaction_->address());
    client_->check(status);
    transaction_.reset();
}

void FirebirdConnection::rollback()
{
    if (!transaction_)
        throw SqlDriverError(SqlStatus::InvalidHandle, "No transaction is active");
    FirebirdStatus status;
    // Unlike commit, the handle is dropped before check, so even a failed rollback ends the
    // connection's transaction.
    client_->rollbackTransaction(status, transaction_->address());
    transaction_.reset();
    client_->check(status);
}

std::unique_ptr<SqlStatement> FirebirdConnection::prepare(const std::string& text)
{
    requireAttachment();
    return std::make_unique<FirebirdStatement>(*this, text);
}

bool FirebirdConnection::cancelOperation() noexcept
{
    if (!client_->cancelOperation || !attachment_)
        return false;
    FirebirdStatus status;
    // Without a call in progress the server has nothing to stop; that is no failure here.
    client_->cancelOperation(status, attachment_.address(), fb_cancel_raise);
    // True means a cancel request was sent, whatever the server answered.
    return true;
}

} // namespace dravik
