// Loads SELECT * FROM a table of 1,000,000 rows on the Firebird test server
// through the program's own path (statement object, provider, result set) and
// times it against the least the client's C API needs to fetch the same rows;
// also with ORDER BY. Prints times, their ratio, peak memory and the store's
// size against the raw data. Usage: ExecSqlBench [runs [statement]]: 5 runs
// by default, of each of the cases below unless a statement is given.
#include "BareFetch.h"
#include "BenchTable.h"
#include "Measure.h"
#include "ProgramPath.h"
#include "workbench/DefaultOrder.h"

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <string>
#include <vector>

namespace {

using namespace dravik;
using namespace dravik::bench;

struct Comparison {
    Samples bare;
    Samples program;
    FetchResult fetched;
    std::size_t rows = 0;
    long peakKilobytes = 0;
    bool peakCounted = false; // from the start of the case rather than of the process
};

// Runs both paths in turn, each first every other time, so that neither
// always finds the server's caches warmed by the other.
Comparison compare(BareFetch& bare, ProgramPath& program, const std::string& sql, int runs)
{
    Comparison result;
    // The peak of this case alone: the last case's rows go first.
    program.ClientDataSet1.close();
    result.peakCounted = restartPeakResidentSize();
    for (int run = 0; run < runs; ++run) {
        const auto fetchBare = [&] {
            const Stopwatch watch;
            result.fetched = bare.run(sql);
            result.bare.add(watch.elapsed());
        };
        if (run % 2 == 0)
            fetchBare();
        result.program.add(program.load(sql));
        if (run % 2 != 0)
            fetchBare();
    }
    result.rows = program.ClientDataSet1.recordCount();
    result.peakKilobytes = peakKilobytes();
    return result;
}

// What one pass of the default order's comparisons over the loaded rows
// costs: the pass the load makes to find rows that arrived in order, which it
// then leaves unsorted.
double orderCheckSeconds(const ClientDataSet& data)
{
    std::vector<SortField> keys;
    for (const KeptParam& param : data.params())
        if (param.name == kDefaultOrderName)
            keys = defaultOrderFields(param, data.fieldCount());
    if (keys.empty())
        return 0;
    const RowOrder order(data.fieldDefs(), keys);
    std::vector<std::uint32_t> rows(data.store()->size());
    std::iota(rows.begin(), rows.end(), 0u);
    const Stopwatch watch;
    order.sort(*data.store(), rows);
    const double seconds = watch.elapsed().wall;
    if (!std::is_sorted(rows.begin(), rows.end()))
        std::printf("  (the rows did not arrive in the order kept: sorted)\n");
    return seconds;
}

void printTimes(const char* what, const Samples& s)
{
    std::printf("  %-17s %6.3f s best wall (median %6.3f, worst %6.3f)  %6.3f s best cpu\n", what, s.best(),
        s.median(), s.worst(), s.bestCpu());
}

void print(const char* title, const Comparison& c, const ProgramPath& program)
{
    std::printf("%s\n", title);
    std::printf("  rows              %zu (bare fetch %llu)\n", c.rows,
        static_cast<unsigned long long>(c.fetched.rows));
    printTimes("bare C-API fetch", c.bare);
    printTimes("ExecSQL path", c.program);
    std::printf("  ratio             %6.3f best / best, %6.3f median / median (target <= 1.10)\n",
        c.program.best() / c.bare.best(), c.program.median() / c.bare.median());
    if (const double check = orderCheckSeconds(program.ClientDataSet1); check > 0)
        std::printf("  order check       %6.3f s for the load's pass over %zu rows that arrived in order\n",
            check, c.rows);
    const double raw = double(c.fetched.rawBytes);
    std::printf("  raw data          %.1f MB (%.1f bytes a row)\n", raw / 1e6, raw / double(c.fetched.rows));
    std::printf(
        "  store             %.1f MB, %.3f x raw (target <= 1.40): records %.1f MB (%zu bytes a row), "
        "values %.1f MB, order %.1f MB\n",
        double(program.storeBytes()) / 1e6, double(program.storeBytes()) / raw,
        double(program.recordBytes()) / 1e6, program.ClientDataSet1.store()->layout().width(),
        double(program.valueBytes()) / 1e6, double(program.orderBytes()) / 1e6);
    std::printf("  peak RSS          %.1f MB%s\n", double(c.peakKilobytes) / 1e3,
        c.peakCounted ? " in this case" : " of the process so far");
}

} // namespace

int main(int argc, char** argv)
{
    // As the program does at start-up: texts compare by the environment's locale.
    std::setlocale(LC_ALL, "");
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const std::string secret = benchPassword();
    try {
        const std::string remoteName = ensureBenchTable(secret);
        std::printf("database %s, collation %s, %d runs, load average %s\n", remoteName.c_str(),
            std::setlocale(LC_COLLATE, nullptr), runs, loadAverages().c_str());
        BareFetch bare(remoteName, secret);
        ProgramPath program(remoteName, secret);
        std::vector<std::string> cases { "SELECT * FROM BENCH", "SELECT * FROM BENCH ORDER BY ID",
            "SELECT * FROM BENCH ORDER BY CITY DESC, ID",
            // every neighbour differs in its text
            "SELECT BENCH.*, NAME || ID AS TAG FROM BENCH ORDER BY TAG" };
        if (argc > 2)
            cases = { argv[2] };
        for (const std::string& sql : cases) {
            print(sql.c_str(), compare(bare, program, sql, runs), program);
            std::fflush(stdout);
        }
        std::printf("load average        %s\n", loadAverages().c_str());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
