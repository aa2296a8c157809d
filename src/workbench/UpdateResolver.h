#pragma once

#include "workbench/DeltaPacket.h"
#include "workbench/ErrorsPacket.h"

#include <optional>
#include <string>

namespace dravik {

class SqlConnection;

// The writing side of the provider: writes the changes of a changes packet to
// the table that the provider's statement reads from, in one transaction of
// its own, as generated insert, update and delete statements.
class UpdateResolver {
public:
    explicit UpdateResolver(SqlConnection& connection)
        : connection_(connection)
    {
    }

    // Writes the changes of `delta` in their order; `commandText` names the
    // table. The first change that fails stops the write-back when the
    // failures exceed `maxErrors` (negative: no limit); everything is committed
    // only when they do not, otherwise rolled back. Returns no value when every
    // change was written, otherwise the errors packet, and sets `errorCount`.
    // Throws when it fails outside the single changes: opening the
    // connection, starting or ending the transaction.
    std::optional<ErrorsPacket> applyUpdates(
        const std::string& commandText, const DeltaPacket& delta, int maxErrors, int& errorCount);

private:
    SqlConnection& connection_;
};

} // namespace dravik
