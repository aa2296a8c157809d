/*
 * Checks three things. First, ConnectionParamList as an ordered list of Name=value lines, found by
 * name regardless of case. Second, the default lines and driver fields of a new SqlConnection.
 * Third, what applyConnectValues leaves in that list, and how LocaleCode is read as hexadecimal.
 */
#include "connection/ConnectionParamList.h"
#include "connection/ConnectValues.h"
#include "connection/SqlConnection.h"

#include <gtest/gtest.h>

namespace dravik {
namespace {

using Lines = std::vector<std::string>;

TEST(ConnectionParamList, SetReplacesInPlaceAppendsOrDeletes)
{
    ConnectionParamList params { "Database=a.gdb", "User_Name=sysdba", "Password=x" };
    // The line keeps its place but takes the name as spelled in the call.
    params.set("USER_NAME", "SYSDBA");
    EXPECT_EQ(params.lines(), (Lines { "Database=a.gdb", "USER_NAME=SYSDBA", "Password=x" }));
    params.set("DriverName", "Interbase");
    EXPECT_EQ(params.lines().back(), "DriverName=Interbase");
    // An empty value removes the line; for a name that is not present, it changes nothing.
    params.set("database", "");
    EXPECT_EQ(params.lines(), (Lines { "USER_NAME=SYSDBA", "Password=x", "DriverName=Interbase" }));
    params.set("Missing", "");
    EXPECT_EQ(params.lines().size(), 3u);
}

TEST(ConnectionParamList, ValueIsEverythingAfterTheFirstEqualsSign)
{
    const ConnectionParamList params { "Custom String=a=b", "Empty=", "Custom String=second", "NoEquals" };
    // Only the first equals sign splits the line. When two lines share a name, the first one wins,
    // and a line without an equals sign holds no value.
    EXPECT_EQ(params.value("custom string"), "a=b");
    EXPECT_EQ(params.value("Empty"), "");
    EXPECT_TRUE(params.contains("EMPTY"));
    EXPECT_FALSE(params.contains("NoEquals"));
    EXPECT_EQ(params.value("Absent"), "");
}

TEST(ConnectionParamList, NewConnectionHasTheWindowsList)
{
    const SqlConnection connection;
    EXPECT_EQ(connection.params().lines(),
        (Lines { "Database=database.gdb", "RoleName=RoleName", "User_Name=sysdba", "Password=quillfern",
            "ServerCharSet=", "SQLDialect=1", "BlobSize=-1", "CommitRetain=False", "WaitOnLocks=True",
            "ErrorResourceFile=", "LocaleCode=0000", "Interbase TransIsolation=ReadCommited",
            "Trim Char=False" }));
    EXPECT_EQ(connection.driverName(), "Interbase");
    EXPECT_EQ(connection.libraryName(), "sqldrvfb.dll");
    EXPECT_EQ(connection.getDriverFunc(), "getSQLDriverFB");
    EXPECT_EQ(connection.vendorLib(), "libfbclient.so.2");
    EXPECT_FALSE(connection.isOpen());
}

TEST(ConnectionParamList, ConnectValuesKeepTheOrderAndDropTwoLines)
{
    SqlConnection connection;
    // Host and path are joined by a colon with their blanks kept, so the host's trailing blank and
    // the path's leading blank both stay.
    applyConnectValues(connection.params(), remoteDatabaseName("10.0.0.1 ", " /db/x.gdb"), "tidewalk");
    // ServerCharSet and ErrorResourceFile are gone, User_Name and SQLDialect change in place, and
    // DriverName is appended at the end.
    EXPECT_EQ(connection.params().lines(),
        (Lines { "Database=10.0.0.1 : /db/x.gdb", "RoleName=RoleName", "User_Name=SYSDBA",
            "Password=tidewalk", "SQLDialect=3", "BlobSize=-1", "CommitRetain=False", "WaitOnLocks=True",
            "LocaleCode=0000", "Interbase TransIsolation=ReadCommited", "Trim Char=False",
            "DriverName=Interbase" }));
}

TEST(ConnectionParamList, LocaleCodeIsHexadecimal)
{
    SqlConnection connection;
    EXPECT_EQ(connection.localeCode(), 0u);
    connection.params().set("LocaleCode", "0404");
    // "0404" read as hexadecimal is 0x404, which is 1028.
    EXPECT_EQ(connection.localeCode(), 0x404u);
}

} // namespace
} // namespace dravik
