// Loads 1,000,000 generated rows of ten typical columns into the result set
// through the provider's loading path, walks them, and reports time and memory.
#include "GeneratedRows.h"
#include "Measure.h"
#include "report/ResultSetFile.h"
#include "workbench/ClientDataSet.h"
#include "workbench/IProvider.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

using namespace dravik;
using namespace dravik::bench;

// The best of a few runs: the machine may be busy with other work.
constexpr int kRuns = 3;

// The fetch alone: the rows arrive and are only looked at.
Times arrivalTimes()
{
    // Measures only the generator filling one reused DriverRow for each row. main subtracts this
    // from the load's time to report the load alone.
    const Stopwatch watch;
    Generator generator;
    DriverRow row;
    std::uint64_t sum = 0;
    for (int i = 0; i < kRows; ++i) {
        generator.fetch(row, i);
        // Reads the last byte of name and city and the first byte of code, so every generated row
        // needs non-empty texts there.
        sum += static_cast<std::uint64_t>(row.id + row.quantity + row.big + row.amount + row.day)
            + row.stamp.ticks + static_cast<std::uint64_t>(row.rate)
            + static_cast<unsigned char>(row.name[row.nameLength - 1])
            + static_cast<unsigned char>(row.city[row.cityLength - 1])
            + static_cast<unsigned char>(row.code[0]);
    }
    const Times times = watch.elapsed();
    if (sum == 42) // keeps the loop from being optimised away
        std::printf("checksum %llu\n", static_cast<unsigned long long>(sum));
    return times;
}

// Reads every field of every row through the cursor, each by its type. Fields 0 to 3 are read as
// integers, 4 as a double, 5 as a date and 6 as a timestamp. For 7 to 9 it adds the byte length,
// counting 0 for a null. The sum is printed so runs can be compared.
std::uint64_t walk(ClientDataSet& data)
{
    std::uint64_t sum = 0;
    for (data.first(); !data.eof(); data.next()) {
        for (std::size_t f : { 0u, 1u, 2u, 3u })
            sum += static_cast<std::uint64_t>(data.field(f).asInt64());
        sum += static_cast<std::uint64_t>(data.field(4).asDouble());
        sum += static_cast<std::uint64_t>(data.field(5).asDate());
        sum += data.field(6).asTimeStamp().ticks;
        for (std::size_t f : { 7u, 8u, 9u })
            sum += data.field(f).isNull() ? 0 : data.field(f).asBytes().size();
    }
    return sum;
}

// What the grid does per screen: the display texts of 40 rows from a given
// position. Screens at positions spread over all rows against screens at the
// top: equal times mean the cost does not grow with the row count.
double screenMicroseconds(const ClientDataSet& data, bool spread)
{
    constexpr int kScreens = 20000;
    constexpr std::size_t kScreenRows = 40;
    // With spread set, the screen's top is drawn from 0 to recordCount - 41, so the 40 rows never
    // run past the end. With 1,000,000 rows the span is 999,960, the highest top is 999,959 and
    // the last row read is 999,998. Otherwise the top is among the first 1000 rows.
    const std::size_t span = spread ? data.recordCount() - kScreenRows : 1000;
    // A fixed seed, so each call visits the same sequence of screens and the top and spread runs
    // stay comparable.
    std::uint64_t state = 88172645463325252ull;
    std::size_t bytes = 0;
    const Stopwatch watch;
    for (int s = 0; s < kScreens; ++s) {
        // One xorshift step on the 64-bit state. Each top is taken from the state modulo span.
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        const std::size_t top = state % span;
        for (std::size_t r = top; r < top + kScreenRows; ++r)
            for (std::size_t f = 0; f < data.fieldCount(); ++f)
                bytes += data.displayText(r, f).size();
    }
    // Only processor time is used, divided per screen below. For example, 0.4 s over 20000 screens
    // gives 20 us.
    const double seconds = watch.elapsed().cpu;
    if (bytes == 42)
        std::printf("checksum %zu\n", bytes);
    return seconds * 1e6 / kScreens;
}

} // namespace

int main()
{
    // Far above any real time, so the first best() call takes the measured value.
    constexpr Times kNone { 1e9, 1e9 };
    Times arrival = kNone;
    for (int run = 0; run < kRuns; ++run)
        arrival = best(arrival, arrivalTimes());

    GeneratingProvider provider;
    ClientDataSet data;
    data.setProvider(&provider);
    Times load = kNone;
    for (int run = 0; run < kRuns; ++run) {
        // close() empties the result set, so each run loads from nothing. provider.raw is reset so
        // it holds only one load's bytes, which is the "raw" every ratio below divides by.
        data.close();
        provider.raw = 0;
        const Stopwatch watch;
        data.open();
        load = best(load, watch.elapsed());
    }

    Times walking = kNone;
    std::uint64_t checksum = 0;
    for (int run = 0; run < kRuns; ++run) {
        const Stopwatch watch;
        // The last run's checksum is the one printed. Every run walks the same loaded rows, so
        // every run gives the same sum.
        checksum = walk(data);
        walking = best(walking, watch.elapsed());
    }

    double screenTop = 1e9;
    double screenSpread = 1e9;
    for (int run = 0; run < kRuns; ++run) {
        // The top and spread screens are measured alternately within each run, so a busy moment is
        // less likely to skew only one of them.
        screenTop = std::min(screenTop, screenMicroseconds(data, false));
        screenSpread = std::min(screenSpread, screenMicroseconds(data, true));
    }

    // Read before any save, so this peak covers only the load, the walk and the screens.
    const std::string peakBeforeSave = peakResidentSize();
    const std::string file = "/tmp/dravik-bench-" + std::to_string(::getpid()) + ".cds";
    Times save = kNone;
    for (int run = 0; run < kRuns; ++run) {
        const Stopwatch watch;
        // Each run overwrites the same file. Its size is taken after the last run and the file is
        // then removed.
        SavePacketFile(file, data);
        save = best(save, watch.elapsed());
    }
    const auto fileSize = std::filesystem::file_size(file);
    std::filesystem::remove(file);

    // The row order counts by capacity rather than size, in 4-byte entries, so any spare room the
    // vector holds is included.
    const std::size_t store
        = data.store()->allocatedBytes() + data.rowOrder().capacity() * sizeof(std::uint32_t);
    std::printf("rows              %zu\n", data.recordCount());
    std::printf(
        "raw data          %.1f MB (%.1f bytes a row)\n", provider.raw / 1e6, double(provider.raw) / kRows);
    std::printf("store             %.1f MB (%.2fx raw)\n", store / 1e6, double(store) / double(provider.raw));
    std::printf("                  wall s   cpu s\n");
    std::printf("arrival alone     %6.3f  %6.3f\n", arrival.wall, arrival.cpu);
    std::printf("arrival + load    %6.3f  %6.3f\n", load.wall, load.cpu);
    // The difference of two best times, which may come from different runs. For example, a load of
    // 1.2 s cpu less an arrival of 0.4 s leaves 0.8 s, which is 800 ns a row over 1,000,000 rows.
    std::printf("load alone        %6.3f  %6.3f  (%.0f ns a row)\n", load.wall - arrival.wall,
        load.cpu - arrival.cpu, (load.cpu - arrival.cpu) * 1e9 / kRows);
    std::printf("walk              %6.3f  %6.3f  (checksum %llu)\n", walking.wall, walking.cpu,
        static_cast<unsigned long long>(checksum));
    std::printf("screen of 40 rows %6.1f us among the first 1000 rows, %6.1f us anywhere (cpu)\n", screenTop,
        screenSpread);
    std::printf("peak RSS          %s (loaded and walked)\n", peakBeforeSave.c_str());
    std::printf("save to file      %6.3f  %6.3f  (%.1f MB; %.2fx the load's time, cpu)\n", save.wall,
        save.cpu, double(fileSize) / 1e6, save.cpu / load.cpu);
    // The peak after saving, in bytes (kilobytes * 1e3), divided by the last load's raw bytes.
    std::printf("peak RSS          %s (saved; %.2fx raw)\n", peakResidentSize().c_str(),
        double(peakKilobytes()) * 1e3 / double(provider.raw));
}
