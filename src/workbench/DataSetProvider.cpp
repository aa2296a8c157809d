#include "workbench/DataSetProvider.h"

#include "workbench/DataSetError.h"

namespace dravik {

DataSetProvider::DataSetProvider(SqlQuery& query)
    : query_(query)
{
}

std::optional<ErrorsPacket> DataSetProvider::AS_ApplyUpdates(
    const DeltaPacket& /*delta*/, int /*maxErrors*/, int& errorCount)
{
    errorCount = 0;
    throw EDataSetError("Writing changes back is not available yet");
}

} // namespace dravik
