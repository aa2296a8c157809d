/*
 * Reads a query's rows through the Firebird C API alone: the constructor attaches, and run
 * prepares into a Descriptor, lets it lay out the column buffers, executes, fetches until the
 * cursor ends and commits. The destructor detaches. touch reads each fetched value into the
 * FetchResult, and check turns a failed status into an exception naming the step.
 */
#include "BareFetch.h"

#include <cstddef>
#include <cstring>
#include <ibase.h>
#include <memory>
#include <stdexcept>
#include <vector>

namespace dravik::bench {

namespace {

// An error status has 1 in its first slot and a nonzero code in its second; fb_interpret formats
// its first message.
void check(const ISC_STATUS* status, const char* what)
{
    if (status[0] == 1 && status[1] != 0) {
        char line[1024];
        const ISC_STATUS* next = status;
        fb_interpret(line, sizeof line, &next);
        throw std::runtime_error(std::string(what) + ": " + line);
    }
}

struct Descriptor {
    std::vector<std::max_align_t> area;
    std::vector<std::max_align_t> buffers;
    std::vector<short> indicators;

    XSQLDA* get() { return reinterpret_cast<XSQLDA*>(area.data()); }

    // The area is counted in max_align_t elements, rounded up: with 16-byte elements, 100 bytes
    // take 7 elements, 112 bytes.
    explicit Descriptor(short vars)
        : area((XSQLDA_LENGTH(vars) + sizeof(std::max_align_t) - 1) / sizeof(std::max_align_t))
    {
        get()->version = SQLDA_VERSION1;
        get()->sqln = vars;
    }

    // Must follow the prepare, which sets sqld and each column's type and length; the pointers set
    // here stay valid only while neither vector is resized.
    void allocate()
    {
        XSQLDA* da = get();
        std::size_t total = 0;
        std::vector<std::size_t> offsets;
        for (short i = 0; i < da->sqld; ++i) {
            const XSQLVAR& var = da->sqlvar[i];
            offsets.push_back(total);
            // A VARCHAR's buffer holds a 2-byte length before its text, and each slot is rounded
            // up to 16 bytes: VARCHAR(40) needs 42 bytes, so it takes 48.
            const std::size_t size = var.sqllen + ((var.sqltype & ~1) == SQL_VARYING ? 2 : 0);
            total += (size + 15) / 16 * 16;
        }
        buffers.resize(total / sizeof(std::max_align_t) + 1);
        indicators.resize(static_cast<std::size_t>(da->sqld));
        for (short i = 0; i < da->sqld; ++i) {
            da->sqlvar[i].sqldata
                = reinterpret_cast<char*>(buffers.data()) + offsets[static_cast<std::size_t>(i)];
            da->sqlvar[i].sqlind = &indicators[static_cast<std::size_t>(i)];
        }
    }
};

// Looks at one value: its bytes count towards the raw size, a byte of it
// towards the checksum.
void touch(const XSQLVAR& var, FetchResult& result)
{
    // The low bit of sqltype marks a nullable column; a negative indicator marks a NULL, which
    // adds nothing.
    if ((var.sqltype & 1) && *var.sqlind < 0)
        return;
    switch (var.sqltype & ~1) {
    case SQL_VARYING: {
        std::uint16_t length = 0;
        std::memcpy(&length, var.sqldata, 2);
        result.rawBytes += length;
        // The text follows the 2-byte length, so its last byte is at 2 + length - 1: index 6 for a
        // length of 5. An empty text adds 0.
        result.checksum += length ? static_cast<unsigned char>(var.sqldata[2 + length - 1]) : 0;
        return;
    }
    default:
        result.rawBytes += static_cast<std::size_t>(var.sqllen);
        result.checksum += static_cast<unsigned char>(var.sqldata[0]);
    }
}

} // namespace

BareFetch::BareFetch(const std::string& remoteName, const std::string& password)
{
    // A version byte, then for each item its tag, a one-byte length and the value.
    std::string block(1, isc_dpb_version1);
    for (const auto& [tag, value] : { std::pair { isc_dpb_user_name, std::string("SYSDBA") },
             std::pair { isc_dpb_password, password } }) {
        block += static_cast<char>(tag);
        block += static_cast<char>(value.size());
        block += value;
    }
    ISC_STATUS_ARRAY status {};
    isc_db_handle database = 0;
    isc_attach_database(
        status, 0, remoteName.c_str(), &database, static_cast<short>(block.size()), block.data());
    check(status, "attach");
    database_ = database;
}

BareFetch::~BareFetch()
{
    ISC_STATUS_ARRAY status {};
    isc_db_handle database = static_cast<isc_db_handle>(database_);
    isc_detach_database(status, &database);
}

FetchResult BareFetch::run(const std::string& sql)
{
    isc_db_handle database = static_cast<isc_db_handle>(database_);
    ISC_STATUS_ARRAY status {};
    isc_tr_handle transaction = 0;
    isc_start_transaction(status, &transaction, 1, &database, 0, nullptr);
    check(status, "start transaction");
    isc_stmt_handle statement = 0;
    isc_dsql_allocate_statement(status, &database, &statement);
    check(status, "allocate");
    Descriptor out(64);
    isc_dsql_prepare(status, &transaction, &statement, 0, sql.c_str(), 3, out.get());
    check(status, "prepare");
    out.allocate();
    isc_dsql_execute(status, &transaction, &statement, 3, nullptr);
    check(status, "execute");
    FetchResult result;
    // A fetch returns 0 for each row and nonzero at the end or on an error; only an error leaves a
    // status for check to throw.
    while (isc_dsql_fetch(status, &statement, 3, out.get()) == 0) {
        ++result.rows;
        for (short i = 0; i < out.get()->sqld; ++i)
            touch(out.get()->sqlvar[i], result);
    }
    check(status, "fetch");
    isc_dsql_free_statement(status, &statement, DSQL_drop);
    isc_commit_transaction(status, &transaction);
    check(status, "commit");
    return result;
}

} // namespace dravik::bench
