#pragma once

#include "platform/UniqueFd.h"

namespace dravik {

// The signals that end the program from outside: SIGTERM (as a logout sends),
// SIGINT and SIGHUP.

// Blocks them in the calling thread and in every thread it starts from then
// on. Called first in main, before any library starts a thread, it keeps every
// library's own handler from running on them; they wait to be read from
// terminationSignalReader().
void blockTerminationSignals();

// Lets them act again as the system has it; for a program started by one that
// blocked them, since a started program inherits the mask.
void unblockTerminationSignals();

// A descriptor that becomes readable when one of the blocked signals arrives.
UniqueFd terminationSignalReader();

// Takes one arrived signal from the reader; false when none is waiting.
bool takeTerminationSignal(int reader);

} // namespace dravik
