#pragma once

#include "workbench/ReconcileError.h"

#include <cstddef>
#include <string>

namespace dravik {

// What the window tells the user when a write-back failed: which change, why
// (the server's text where the server refused it), and that every pending
// change stays to be sent again. Lines end in LF; texts are code-page bytes.
std::string writeBackFailureText(const ReconcileError& error, std::size_t pendingChanges);

// The same when the apply failed as a whole (the connection could not be
// opened, the transaction not started or ended): the reason, and that every
// pending change stays to be sent again.
std::string writeBackErrorText(const std::string& message, std::size_t pendingChanges);

// The question asked before pending changes would be dropped.
std::string discardChangesQuestion(std::size_t pendingChanges);

} // namespace dravik
