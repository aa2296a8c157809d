/*
 * Builds the remote database name and writes the fixed connection values of a Connect into a
 * parameter list.
 */
#include "connection/ConnectValues.h"

namespace dravik {

std::string remoteDatabaseName(std::string_view host, std::string_view path)
{
    // Example: host "srv" and path "/data/a.fdb" give "srv:/data/a.fdb".
    std::string name(host);
    name += ':';
    name += path;
    return name;
}

void applyConnectValues(
    ConnectionParamList& params, const std::string& remoteName, const std::string& password)
{
    params.set("DriverName", "Interbase");
    params.set("Database", remoteName);
    params.set("RoleName", "RoleName");
    params.set("User_Name", "SYSDBA");
    params.set("Password", password);
    // An empty value makes set delete the line rather than write "ServerCharSet=".
    params.set("ServerCharSet", "");
    params.set("SQLDialect", "3");
    params.set("BlobSize", "-1");
    params.set("CommitRetain", "False");
    params.set("WaitOnLocks", "True");
    params.set("ErrorResourceFile", "");
    params.set("LocaleCode", "0000");
    params.set("Interbase TransIsolation", "ReadCommited");
    params.set("Trim Char", "False");
}

} // namespace dravik
