/*
 * Points FIREBIRD_LOCK at a private per-user folder unless a non-empty value is already set, in
 * which case that value is kept and returned.
 */
#include "connection/FirebirdLockFolder.h"

#include "platform/PrivateFolder.h"

#include <cstdlib>
#include <unistd.h>

namespace dravik {

std::string usePrivateFirebirdLockFolder()
{
    if (const char* current = std::getenv("FIREBIRD_LOCK"); current && *current)
        return current;
    std::string folder
        = PrivateFolder(PrivateFolder::forCurrentUser().path() + "firebird", ::geteuid()).path();
    folder.pop_back(); // the trailing "/"
    ::setenv("FIREBIRD_LOCK", folder.c_str(), 1);
    return folder;
}

} // namespace dravik
