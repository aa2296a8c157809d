// Loads SELECT * FROM a table of 1,000,000 rows on the Firebird test server
// through the program's own path (statement object, provider, result set) and
// times it against the least the client's C API needs to fetch the same rows;
// also with ORDER BY. Prints times, their ratio, peak memory and the store's
// size against the raw data.
#include "BareFetch.h"
#include "BenchTable.h"
#include "Measure.h"
#include "ProgramPath.h"

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <string>

namespace {

using namespace dravik;
constexpr int kRuns = 3;

using namespace dravik::bench;

constexpr Times kNone { 1e9, 1e9 };

struct Comparison {
    Times bare = kNone;
    Times program = kNone;
    FetchResult fetched;
    std::size_t rows = 0;
    std::size_t store = 0;
};

Comparison compare(BareFetch& bare, ProgramPath& program, const std::string& sql)
{
    Comparison result;
    for (int run = 0; run < kRuns; ++run) {
        const Stopwatch watch;
        result.fetched = bare.run(sql);
        result.bare = best(result.bare, watch.elapsed());
        result.program = best(result.program, program.load(sql));
    }
    result.rows = program.ClientDataSet1.recordCount();
    result.store = program.storeBytes();
    return result;
}

void print(const char* title, const Comparison& c)
{
    std::printf("%s\n", title);
    std::printf("  rows              %zu (bare fetch %llu)\n", c.rows,
        static_cast<unsigned long long>(c.fetched.rows));
    std::printf("  bare C-API fetch  %6.3f s wall  %6.3f s cpu\n", c.bare.wall, c.bare.cpu);
    std::printf("  ExecSQL path      %6.3f s wall  %6.3f s cpu\n", c.program.wall, c.program.cpu);
    std::printf("  ratio             %6.3f wall (target <= 1.10)\n", c.program.wall / c.bare.wall);
    std::printf("  raw data          %.1f MB (%.1f bytes a row)\n", double(c.fetched.rawBytes) / 1e6,
        double(c.fetched.rawBytes) / double(c.fetched.rows));
    std::printf("  store             %.1f MB, %.3f x raw (target <= 1.40)\n", double(c.store) / 1e6,
        double(c.store) / double(c.fetched.rawBytes));
}

} // namespace

int main()
{
    // As the program does at start-up: texts compare by the environment's locale.
    std::setlocale(LC_ALL, "");
    const std::string secret = benchPassword();
    try {
        const std::string remoteName = ensureBenchTable(secret);
        std::printf("database %s, collation %s\n", remoteName.c_str(), std::setlocale(LC_COLLATE, nullptr));
        BareFetch bare(remoteName, secret);
        ProgramPath program(remoteName, secret);
        print("SELECT * FROM BENCH", compare(bare, program, "SELECT * FROM BENCH"));
        std::printf("  peak RSS          %.1f MB\n", double(peakKilobytes()) / 1e3);
        print("SELECT * FROM BENCH ORDER BY ID", compare(bare, program, "SELECT * FROM BENCH ORDER BY ID"));
        print("SELECT * FROM BENCH ORDER BY CITY DESC, ID",
            compare(bare, program, "SELECT * FROM BENCH ORDER BY CITY DESC, ID"));
        std::printf("peak RSS            %.1f MB\n", double(peakKilobytes()) / 1e3);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
