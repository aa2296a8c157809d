#pragma once

#include "workbench/DeltaPacket.h"

#include <cstddef>
#include <optional>
#include <string>

namespace dravik {

// A change that the provider could not write back, as an apply reports it.
struct ReconcileError {
    std::size_t recordNo = 0; // the failed record's position in `delta`, from 1
    UpdateStatus kind = UpdateStatus::usModified; // usModified, usInserted or usDeleted
    std::string message;
    int code = 0; // the server's own error code where the server refused the change
    // Where the row stands in the result set; none for a deleted row.
    std::optional<std::size_t> position;
    // The changes sent: the failed record's values are valid during the report.
    const DeltaPacket* delta = nullptr;

    const DeltaRecord& record() const { return delta->record(recordNo - 1); }
};

} // namespace dravik
