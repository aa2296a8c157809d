/*
 * The writing side hands each batch of changes to a fresh UpdateResolver built on the statement's
 * connection and current command text.
 */
#include "workbench/DataSetProvider.h"

#include "connection/SqlQuery.h"
#include "workbench/UpdateResolver.h"

namespace dravik {

DataSetProvider::DataSetProvider(SqlQuery& query)
    : query_(query)
{
}

std::optional<ErrorsPacket> DataSetProvider::AS_ApplyUpdates(
    const DeltaPacket& delta, int maxErrors, int& errorCount)
{
    return UpdateResolver(query_.connection())
        .applyUpdates(query_.commandText(), delta, maxErrors, errorCount);
}

} // namespace dravik
