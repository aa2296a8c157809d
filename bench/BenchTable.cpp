/*
 * Makes sure the benchmark's database and tables exist on the local Firebird server before
 * anything is timed. ensureBenchTable has the server create the database file when it is missing.
 * ensureTable then counts a table's rows and, unless the count is already right, creates or
 * empties the table and fills it with an EXECUTE BLOCK. BENCH10M is filled from BENCH, so
 * ensureBenchTable10M ensures BENCH first.
 */
#include "BenchTable.h"

#include "connection/ConnectValues.h"
#include "connection/SqlConnection.h"
#include "connection/SqlError.h"
#include "connection/SqlQuery.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <ibase.h>
#include <stdexcept>

namespace dravik::bench {

namespace {

const std::string kFolder = "/tmp/dravik-bench";
const std::string kPath = kFolder + "/BENCH.FDB";
// Addresses the file through the server over TCP on this machine.
const std::string kRemoteName = "127.0.0.1:" + kPath;

// The server, not the program, creates database files.
void createDatabase(const std::string& password)
{
    std::filesystem::create_directories(kFolder);
    // The server runs as a user of its own.
    std::filesystem::permissions(kFolder, std::filesystem::perms::all);
    // With a zero database handle, execute_immediate runs CREATE DATABASE and leaves the new
    // database attached to that handle, which is detached at the end.
    const std::string create
        = "CREATE DATABASE '" + kRemoteName + "' USER 'SYSDBA' PASSWORD '" + password + "' PAGE_SIZE 8192";
    ISC_STATUS_ARRAY status {};
    isc_db_handle database = 0;
    isc_tr_handle none = 0;
    isc_dsql_execute_immediate(status, &database, &none, 0, create.c_str(), 3, nullptr);
    char line[1024];
    const ISC_STATUS* next = status;
    // Throws only when the status holds an error and fb_interpret yields text for it.
    if (status[0] == 1 && status[1] != 0 && fb_interpret(line, sizeof line, &next) > 0)
        throw std::runtime_error("create " + kRemoteName + ": " + line);
    isc_detach_database(status, &database);
}

// The rows in a table; -1 when there is no such table.
long long rowsInTable(dravik::SqlConnection& connection, const std::string& table)
{
    // Any SQL error counts as a missing table, whatever its cause.
    try {
        dravik::SqlQuery count(connection);
        count.setText("SELECT COUNT(*) FROM " + table);
        count.open();
        return count.row().asInt64(0);
    } catch (const dravik::ESqlError&) {
        return -1;
    }
}

// Values spread by multiplying the row number with primes, so that NAME does
// not follow ID and CITY is null in one row of twenty.
const char* const kFill
    = "EXECUTE BLOCK AS "
      "DECLARE I INTEGER = 1; "
      "DECLARE L VARCHAR(80) = 'QWERTYUIOPASDFGHJKLZXCVBNMMNBVCXZLKJHGFDSAPOIUYTREWQABCDEFGHIJKLM'; "
      "BEGIN WHILE (I <= 1000000) DO BEGIN "
      "INSERT INTO BENCH VALUES (:I, MOD(:I * 7, 1000), CAST(:I AS BIGINT) * 1000003 * 97, "
      "MOD(:I * 7919, 100000000) / 100.0 - 500000, MOD(:I * 104729, 1000000) / 1000.0, "
      "DATE '2000-01-01' + MOD(:I * 17, 9000), "
      "TIMESTAMP '2000-01-01 00:00:00' + MOD(:I * 31, 9000) + MOD(:I * 37, 86400) / 86400.0, "
      "SUBSTRING(:L FROM 1 + MOD(:I * 7, 26) FOR 5 + MOD(:I * 13, 36)), "
      "IIF(MOD(:I, 20) = 0, NULL, SUBSTRING(:L FROM 1 + MOD(:I * 11, 40) FOR 3 + MOD(:I, 18))), "
      "SUBSTRING(:L FROM 1 + MOD(:I * 3, 50) FOR 1 + MOD(:I * 5, 10))); "
      "I = I + 1; END END";

// Ten passes, K from 0 to 9, each copying every BENCH row with its ID raised by K million: BENCH's
// ID 5 becomes 3000005 on the pass with K = 3.
const char* const kFill10M
    = "EXECUTE BLOCK AS DECLARE K INTEGER = 0; BEGIN WHILE (K < 10) DO BEGIN "
      "INSERT INTO BENCH10M SELECT ID + :K * 1000000, QUANTITY, BIG, AMOUNT, RATE, DAY_, STAMP, NAME, CITY, CODE "
      "FROM BENCH; K = K + 1; END END";

} // namespace

std::string benchPassword()
{
    const char* password = std::getenv("DRAVIK_TEST_PASSWORD");
    // An empty variable counts as unset.
    return password && *password ? password : "quillfern";
}

// A table of the bench's columns with `rows` rows, made by `fill` unless it has them.
static void ensureTable(const std::string& password, const std::string& table, const std::string& key, long long rows,
    const char* fill)
{
    dravik::SqlConnection connection;
    dravik::applyConnectValues(connection.params(), kRemoteName, password);
    // A table with the wrong count is emptied and refilled; one whose count fails is created
    // first.
    const long long had = rowsInTable(connection, table);
    if (had == rows)
        return;
    std::printf("filling the table %s of %lld rows (once)...\n", table.c_str(), rows);
    std::fflush(stdout);
    if (had < 0)
        connection.execute("CREATE TABLE " + table + " (ID INTEGER NOT NULL" + key
                + ", QUANTITY INTEGER, BIG BIGINT, AMOUNT NUMERIC(15,2), RATE DOUBLE PRECISION, DAY_ DATE, "
                  "STAMP TIMESTAMP, NAME VARCHAR(40), CITY VARCHAR(20), CODE CHAR(10))",
            {});
    else
        connection.execute("DELETE FROM " + table, {});
    connection.execute(fill, {});
}

std::string ensureBenchTable(const std::string& password)
{
    // The file is looked for at the server's path on this machine's disk; once it exists, creation
    // is skipped whatever its tables hold.
    if (!std::filesystem::exists(kPath))
        createDatabase(password);
    ensureTable(password, "BENCH", " PRIMARY KEY", kBenchRows, kFill);
    return kRemoteName;
}

std::string ensureBenchTable10M(const std::string& password)
{
    ensureBenchTable(password);
    // BENCH10M gets no primary key, as key is empty.
    ensureTable(password, "BENCH10M", "", kBench10MRows, kFill10M);
    return kRemoteName;
}

} // namespace dravik::bench
