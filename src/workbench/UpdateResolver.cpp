#include "workbench/UpdateResolver.h"

#include "connection/SqlConnection.h"
#include "connection/SqlError.h"
#include "connection/TransactionGuard.h"
#include "workbench/TableName.h"
#include "workbench/UpdateError.h"
#include "workbench/UpdateStatements.h"

namespace dravik {

namespace {

UpdateTarget targetOf(const std::string& commandText, const std::string& quote)
{
    return { quotedTableNameOf(commandText, quote), quote };
}

void writeChange(SqlConnection& connection, TransactionGuard& transaction, const DeltaPacket& delta,
    std::size_t record, const UpdateTarget& target)
{
    if (target.table.empty())
        throw EUpdateError("Unable to resolve records.  Table name not found.");
    const std::optional<UpdateStatement> statement = updateStatementFor(delta, record, target);
    if (!statement)
        return;
    const std::int64_t rows = connection.execute(statement->text(), statement->params);
    if (rows == 0)
        throw EUpdateError("Record not found or changed by another user");
    if (rows > 1) {
        // Undo at once what this apply wrote: a row that is not unique must not change.
        transaction.rollback();
        throw EUpdateError("Update affected more than 1 record.");
    }
}

// The server's own code where the server refused the change, else the
// driver's status, else 0 for the write-back's own checks.
int errorCodeOf(const std::exception& error)
{
    if (const auto* sql = dynamic_cast<const ESqlError*>(&error))
        return static_cast<int>(sql->serverCode() != 0 ? sql->serverCode() : sql->code());
    if (const auto* update = dynamic_cast<const EUpdateError*>(&error))
        return static_cast<int>(update->code());
    return 0;
}

} // namespace

std::optional<ErrorsPacket> UpdateResolver::applyUpdates(
    const std::string& commandText, const DeltaPacket& delta, int maxErrors, int& errorCount)
{
    TransactionGuard transaction(connection_);
    const UpdateTarget target = targetOf(commandText, connection_.quoteCharacter());
    ErrorsPacket errors;
    for (std::size_t record = 0; record < delta.recordCount(); ++record) {
        // An old record only lends its values to the modified record after it.
        if (delta.status(record) == UpdateStatus::usUnmodified)
            continue;
        try {
            writeChange(connection_, transaction, delta, record, target);
        } catch (const std::exception& error) {
            // Once the transaction is over (rolled back, or gone with the
            // connection) nothing more may be written outside it.
            const bool abort = (maxErrors >= 0 && static_cast<int>(errors.size()) >= maxErrors)
                || !connection_.inTransaction();
            const ResolverResponse response = abort ? ResolverResponse::rrAbort : ResolverResponse::rrSkip;
            errors.push_back({ static_cast<int>(record) + 1, errorResponse(response), error.what(), "", 1,
                errorCodeOf(error) });
            if (abort)
                break;
        }
    }
    errorCount = static_cast<int>(errors.size());
    if (maxErrors < 0 || errorCount <= maxErrors)
        transaction.commit();
    else
        transaction.rollback();
    if (errors.empty())
        return std::nullopt;
    return errors;
}

} // namespace dravik
