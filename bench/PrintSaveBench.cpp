// What Print costs after ExecSQL on a big result: loads SELECT * FROM the
// 1,000,000-row table on the Firebird test server through the program's own
// path, then saves the loaded result with SavePacketFile as Print does, a few
// times in one process. Prints each run's load and save times, the save's share
// of the load, and the peak resident size while saving against the raw data.
#include "BareFetch.h"
#include "BenchTable.h"
#include "Measure.h"
#include "ProgramPath.h"
#include "report/ResultSetFile.h"

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using namespace dravik;
using namespace dravik::bench;

constexpr int kRuns = 5;
const char* const kStatement = "SELECT * FROM BENCH";

struct Run {
    Times load;
    Times save;
    double residentBytes; // the process's size before the save
    double savePeakBytes; // the process's peak while saving
};

Run loadAndSave(ProgramPath& program, const std::string& file)
{
    Run run {};
    run.load = program.load(kStatement);
    if (!restartPeakResidentSize())
        std::fprintf(
            stderr, "the peak resident size cannot be restarted: the save's peak is the process's\n");
    run.residentBytes = double(residentKilobytes()) * 1e3;
    const Stopwatch watch;
    SavePacketFile(file, program.ClientDataSet1);
    run.save = watch.elapsed();
    run.savePeakBytes = double(peakKilobytes()) * 1e3;
    return run;
}

// Best, worst, and the spread between them as a share of the best.
void printSpread(const char* name, std::vector<double> values, const char* target)
{
    std::sort(values.begin(), values.end());
    std::printf("  %-22s best %7.3f  worst %7.3f  spread %5.1f%%  %s\n", name, values.front(), values.back(),
        100.0 * (values.back() - values.front()) / values.front(), target);
}

} // namespace

int main()
{
    // As the program does at start-up: texts compare by the environment's locale.
    std::setlocale(LC_ALL, "");
    try {
        const std::string secret = benchPassword();
        const std::string remoteName = ensureBenchTable(secret);
        const FetchResult fetched = BareFetch(remoteName, secret).run(kStatement);
        const double raw = double(fetched.rawBytes);
        ProgramPath program(remoteName, secret);
        const std::string file = "/tmp/dravik-print-bench-" + std::to_string(::getpid()) + ".cds";

        std::printf("%s: %llu rows, raw data %.1f MB\n", kStatement,
            static_cast<unsigned long long>(fetched.rows), raw / 1e6);
        std::printf(
            "run   load wall/cpu s   save wall/cpu s   save/load wall  cpu   RSS before, peak in save\n");
        std::vector<double> loads, saves, wallRatios, cpuRatios, peaks;
        for (int r = 0; r < kRuns; ++r) {
            const Run run = loadAndSave(program, file);
            const std::uintmax_t fileSize = std::filesystem::file_size(file);
            std::filesystem::remove(file);
            std::printf(
                "%3d  %7.3f %7.3f   %7.3f %7.3f   %7.3f  %7.3f   %.1f, %.1f MB = %.2fx raw (file %.1f MB)\n",
                r + 1, run.load.wall, run.load.cpu, run.save.wall, run.save.cpu,
                run.save.wall / run.load.wall, run.save.cpu / run.load.cpu, run.residentBytes / 1e6,
                run.savePeakBytes / 1e6, run.savePeakBytes / raw, double(fileSize) / 1e6);
            loads.push_back(run.load.wall);
            saves.push_back(run.save.wall);
            wallRatios.push_back(run.save.wall / run.load.wall);
            cpuRatios.push_back(run.save.cpu / run.load.cpu);
            peaks.push_back(run.savePeakBytes / raw);
        }
        std::printf("over %d runs:\n", kRuns);
        printSpread("load wall s", loads, "");
        printSpread("save wall s", saves, "");
        printSpread("save/load wall", wallRatios, "(target <= 0.25)");
        printSpread("save/load cpu", cpuRatios, "");
        printSpread("save peak RSS / raw", peaks, "(target <= 1.50)");
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
