#pragma once

#include <string>

namespace dravik {

// The embedded engine keeps lock files in FIREBIRD_LOCK (by default a shared
// folder that a server run as another user may own). When it is unset, this
// points it at "firebird" in the user's private folder, created with mode 0700.
// The client library reads it once, at its first call, so this must run before.
// Returns the folder in use.
std::string usePrivateFirebirdLockFolder();

} // namespace dravik
