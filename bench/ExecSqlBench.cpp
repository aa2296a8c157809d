// Loads 100,000 and 1,000,000 rows (and 10,000,000 when asked) on the Firebird
// test server through the program's own path as the window runs it (statement
// object, provider, result set, its load thread, the grid's model taking the
// rows while they arrive) and times it against the least the client's C API
// needs to fetch the same rows; also with ORDER BY. Prints times, their ratio,
// peak memory, the store's size against the raw data, how soon the first rows
// reached the model, the longest stretch the window's thread was busy while
// they arrived, and what the load's end cost it.
// Usage: ExecSqlBench [runs [statement | 10m]]: 3 runs by default, of each of
// the cases below unless a statement is given; "10m" adds a table of
// 10,000,000 rows (made on the first such run, minutes).
#include "BareFetch.h"
#include "BenchTable.h"
#include "Measure.h"
#include "WindowPath.h"
#include "workbench/DefaultOrder.h"

#include <QApplication>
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
    Samples firstRows;
    Samples longestBusy;
    Samples end;
    Samples paired; // each run's program time over its bare fetch's, run next to it
    Samples bareCpu; // of the thread that fetched
    Samples loaderCpu;
    Samples windowCpu;
    FetchResult fetched;
    std::size_t rows = 0;
    long peakKilobytes = 0;
    bool peakCounted = false; // from the start of the case rather than of the process
};

// Runs both paths in turn, each first every other time, so that neither
// always finds the server's caches warmed by the other.
Comparison compare(BareFetch& bare, WindowPath& window, const std::string& sql, int runs)
{
    ProgramPath& program = window.path;
    Comparison result;
    // The peak of this case alone: the last case's rows go first.
    program.ClientDataSet1.close();
    result.peakCounted = restartPeakResidentSize();
    for (int run = 0; run < runs; ++run) {
        const auto fetchBare = [&] {
            const Stopwatch watch;
            const double cpu = threadCpuSeconds();
            result.fetched = bare.run(sql);
            result.bare.add(watch.elapsed());
            result.bareCpu.add({ threadCpuSeconds() - cpu, 0 });
        };
        if (run % 2 == 0)
            fetchBare();
        const WindowPath::Load load = window.load(sql);
        result.program.add(load.whole);
        result.firstRows.add({ load.firstRows, 0 });
        result.longestBusy.add({ load.longestBusy, 0 });
        result.end.add({ load.end, 0 });
        result.loaderCpu.add({ load.loaderCpu, 0 });
        result.windowCpu.add({ load.windowCpu, 0 });
        if (run % 2 != 0)
            fetchBare();
        result.paired.add({ load.whole.wall / result.bare.last(), 0 });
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
    std::printf("  ratio             %6.3f best / best, %6.3f median / median (target <= 1.05)\n",
        c.program.best() / c.bare.best(), c.program.median() / c.bare.median());
    std::printf("  paired ratio      %6.3f median of each run over the bare fetch next to it (best %.3f, "
                "worst %.3f)\n",
        c.paired.median(), c.paired.best(), c.paired.worst());
    std::printf("  processor time    bare fetch %.3f s; ExecSQL path's load thread %.3f s (%.3f x), window's "
                "thread %.3f s during the load (medians)\n",
        c.bareCpu.median(), c.loaderCpu.median(), c.loaderCpu.median() / c.bareCpu.median(),
        c.windowCpu.median());
    if (const double check = orderCheckSeconds(program.ClientDataSet1); check > 0)
        std::printf("  order check       %6.3f s for a pass over %zu rows in order (the load thread makes it "
                    "as they arrive)\n",
            check, c.rows);
    const double raw = double(c.fetched.rawBytes);
    std::printf("  raw data          %.1f MB (%.1f bytes a row)\n", raw / 1e6, raw / double(c.fetched.rows));
    std::printf(
        "  store             %.1f MB, %.3f x raw (target <= 1.35): records %.1f MB (%zu bytes a row), "
        "values %.1f MB, order %.1f MB\n",
        double(program.storeBytes()) / 1e6, double(program.storeBytes()) / raw,
        double(program.recordBytes()) / 1e6, program.ClientDataSet1.store()->layout().width(),
        double(program.valueBytes()) / 1e6, double(program.orderBytes()) / 1e6);
    std::printf("  peak RSS          %.1f MB%s\n", double(c.peakKilobytes) / 1e3,
        c.peakCounted ? " in this case" : " of the process so far");
    std::printf("  first rows        %7.1f ms worst from the first rows handed over to them on the model "
                "(median %.1f; target <= 100)\n",
        c.firstRows.worst() * 1e3, c.firstRows.median() * 1e3);
    std::printf(
        "  window busy       %7.1f ms worst stretch while the rows arrived (median %.1f; target <= 50)\n",
        c.longestBusy.worst() * 1e3, c.longestBusy.median() * 1e3);
    std::printf("  load's end        %7.1f ms worst on the window's thread after the load thread ended "
                "(median %.1f)\n",
        c.end.worst() * 1e3, c.end.median() * 1e3);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    // As the program does at start-up: texts compare by the environment's locale.
    std::setlocale(LC_ALL, "");
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    const std::string secret = benchPassword();
    try {
        const bool tenMillion = argc > 2 && std::string(argv[2]) == "10m";
        const std::string remoteName = tenMillion ? ensureBenchTable10M(secret) : ensureBenchTable(secret);
        std::printf("database %s, collation %s, %d runs, load average %s\n", remoteName.c_str(),
            std::setlocale(LC_COLLATE, nullptr), runs, loadAverages().c_str());
        BareFetch bare(remoteName, secret);
        WindowPath window(remoteName, secret);
        std::vector<std::string> cases { "SELECT FIRST 100000 * FROM BENCH", "SELECT * FROM BENCH",
            "SELECT * FROM BENCH ORDER BY ID", "SELECT * FROM BENCH ORDER BY CITY DESC, ID",
            // every neighbour differs in its text
            "SELECT BENCH.*, NAME || ID AS TAG FROM BENCH ORDER BY TAG" };
        if (tenMillion)
            cases.push_back("SELECT * FROM BENCH10M");
        else if (argc > 2)
            cases = { argv[2] };
        for (const std::string& sql : cases) {
            print(sql.c_str(), compare(bare, window, sql, runs), window.path);
            std::fflush(stdout);
        }
        std::printf("load average        %s\n", loadAverages().c_str());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
