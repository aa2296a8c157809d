#pragma once

#include "connection/ConnectionParamList.h"

#include <string>
#include <string_view>

namespace dravik {

// The remote database name: the server address, ":" and the database path,
// joined without trimming (the connection trims the whole name when it opens).
std::string remoteDatabaseName(std::string_view host, std::string_view path);

// Puts the values of a "Connect" into the parameter list, in their order: the driver, the remote
// database name, the administrator's login with `password`, dialect 3 and the
// fixed options; "ServerCharSet" and "ErrorResourceFile" are deleted.
void applyConnectValues(
    ConnectionParamList& params, const std::string& remoteName, const std::string& password);

} // namespace dravik
