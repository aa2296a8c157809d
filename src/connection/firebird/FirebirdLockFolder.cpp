#include "connection/firebird/FirebirdLockFolder.h"

#include "platform/PrivateFolder.h"

#include <cstdlib>
#include <unistd.h>

namespace dravik {

std::string usePrivateFirebirdLockFolder(const std::string& privateFolder)
{
    // An empty FIREBIRD_LOCK counts as unset and is replaced.
    if (const char* current = std::getenv("FIREBIRD_LOCK"); current && *current)
        return current;
    // The private folder is made first because the lock folder is created inside it.
    const PrivateFolder parent(privateFolder, ::geteuid());
    std::string folder = PrivateFolder(parent.path() + "firebird", ::geteuid()).path();
    folder.pop_back(); // the trailing "/"
    ::setenv("FIREBIRD_LOCK", folder.c_str(), 1);
    return folder;
}

} // namespace dravik
