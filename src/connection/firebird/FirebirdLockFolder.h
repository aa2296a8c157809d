#pragma once

#include <string>

namespace dravik {

// The embedded engine keeps lock files in FIREBIRD_LOCK (by default a shared
// folder that a server run as another user may own). When it is unset, this
// points it at "firebird" in `privateFolder`, the user's private folder; both
// are created with mode 0700. The client library reads the variable once, at
// its first call, so this must run before the first connection. Returns the
// folder in use; EPrivateFolderError when the private folder cannot be used.
std::string usePrivateFirebirdLockFolder(const std::string& privateFolder);

} // namespace dravik
