#pragma once

#include "maintenance/BatchSteps.h"

#include <cstddef>
#include <string>
#include <vector>

namespace dravik {

// The database a step restores into: the last word of a gbak command that
// creates or replaces a database; empty for any other step.
std::string restoredDatabaseOf(const BatchStep& step);

// What the batch runner says after step `failed` (counted from 0) of `steps`
// failed and it ran none after it: which step, and, when that step restored a
// database, that the database is incomplete and must not be used. One text a
// line, bytes in the system code page.
std::vector<std::string> stepFailureLines(const std::vector<BatchStep>& steps, std::size_t failed);

} // namespace dravik
