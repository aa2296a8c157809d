// Loads 1,000,000 generated rows of ten typical columns into the result set
// through the provider's loading path, walks them, and reports time and memory.
#include "workbench/ClientDataSet.h"
#include "workbench/IProvider.h"
#include "report/ResultSetFile.h"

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
using Clock = std::chrono::steady_clock;

constexpr int kRows = 1000000;
// The best of a few runs: the machine may be busy with other work.
constexpr int kRuns = 3;

// One row as a driver's output buffers hold it after a fetch.
struct DriverRow {
    std::int32_t id, quantity;
    std::int64_t big, amount; // amount: NUMERIC(15,2) as value x 100
    double rate;
    std::int32_t day;
    TimeStamp stamp;
    char name[40];
    std::uint16_t nameLength;
    char city[20];
    std::uint16_t cityLength;
    char code[10]; // CHAR(10), blank-padded
    bool cityNull;
};

class Generator {
public:
    void fetch(DriverRow& row, int index)
    {
        row.id = index + 1;
        row.quantity = static_cast<std::int32_t>(next() % 1000);
        row.big = static_cast<std::int64_t>(next() >> 8);
        row.amount = static_cast<std::int64_t>(next() % 100000000) - 50000000;
        row.rate = static_cast<double>(next() % 1000000) / 1000.0;
        row.day = 730000 + static_cast<std::int32_t>(next() % 9000);
        row.stamp = { row.day, static_cast<std::uint32_t>(next() % kTicksPerDay) };
        row.nameLength = static_cast<std::uint16_t>(5 + next() % 36);
        fill(row.name, row.nameLength);
        row.cityLength = static_cast<std::uint16_t>(3 + next() % 18);
        fill(row.city, row.cityLength);
        const std::size_t codeLength = 1 + next() % 10;
        fill(row.code, codeLength);
        std::memset(row.code + codeLength, ' ', 10 - codeLength);
        row.cityNull = next() % 20 == 0;
    }

private:
    std::uint64_t next()
    {
        state_ ^= state_ >> 12;
        state_ ^= state_ << 25;
        state_ ^= state_ >> 27;
        return state_ * 2685821657736338717ull;
    }

    void fill(char* out, std::size_t length)
    {
        std::uint64_t bits = next();
        for (std::size_t i = 0; i < length; ++i, bits >>= 5) {
            if (i % 12 == 11)
                bits = next();
            out[i] = static_cast<char>('A' + bits % 26);
        }
    }

    std::uint64_t state_ = 0x9E3779B97F4A7C15ull;
};

// Bytes the values take as they arrive: fixed widths plus the text bytes.
std::size_t rawSize(const DriverRow& row)
{
    return 4 + 4 + 8 + 8 + 8 + 4 + 8 + row.nameLength + (row.cityNull ? 0 : row.cityLength) + 10;
}

std::vector<FieldDef> fields()
{
    auto def = [](const char* name, FieldType type, int size = 0, int precision = 0, int scale = 0) {
        FieldDef f;
        f.name = name;
        f.type = type;
        f.size = size;
        f.precision = precision;
        f.scale = scale;
        return f;
    };
    return { def("ID", FieldType::ftInteger), def("QUANTITY", FieldType::ftInteger),
        def("BIG", FieldType::ftLargeint), def("AMOUNT", FieldType::ftFMTBcd, 0, 15, 2),
        def("RATE", FieldType::ftFloat), def("DAY", FieldType::ftDate), def("STAMP", FieldType::ftTimeStamp),
        def("NAME", FieldType::ftString, 40), def("CITY", FieldType::ftString, 20),
        def("CODE", FieldType::ftFixedChar, 10) };
}

// Hands generated rows to the sink as the Firebird provider hands fetched ones.
class GeneratingProvider : public IProvider {
public:
    void AS_GetRecords(int count, int& recsOut, unsigned options, const std::string&,
        std::span<const ProviderParam>, RecordSink* sink) override
    {
        recsOut = 0;
        if (count == 0)
            return;
        if (options & grMetaData)
            sink->setFields(fields());
        Generator generator;
        DriverRow row;
        for (int i = 0; i < kRows; ++i) {
            generator.fetch(row, i);
            raw += rawSize(row);
            RecordWriter record = sink->appendRow();
            record.setInt64(0, row.id);
            record.setInt64(1, row.quantity);
            record.setInt64(2, row.big);
            record.setInt64(3, row.amount);
            record.setDouble(4, row.rate);
            record.setDate(5, row.day);
            record.setTimeStamp(6, row.stamp);
            record.setBytes(7, { row.name, row.nameLength });
            if (!row.cityNull)
                record.setBytes(8, { row.city, row.cityLength });
            record.setBytes(9, { row.code, 10 });
        }
        recsOut = kRows;
    }

    std::optional<ErrorsPacket> AS_ApplyUpdates(const DeltaPacket&, int, int& errorCount) override
    {
        errorCount = 0;
        return std::nullopt;
    }

    std::size_t raw = 0;
};

// Processor time of this process: on a busy machine it varies far less than wall time.
struct Times {
    double wall;
    double cpu;
};

double cpuSeconds()
{
    timespec now {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

class Stopwatch {
public:
    Times elapsed() const
    {
        return { std::chrono::duration<double>(Clock::now() - wall_).count(), cpuSeconds() - cpu_ };
    }

private:
    Clock::time_point wall_ = Clock::now();
    double cpu_ = cpuSeconds();
};

Times best(Times a, Times b)
{
    return { std::min(a.wall, b.wall), std::min(a.cpu, b.cpu) };
}

// The fetch alone: the rows arrive and are only looked at.
Times arrivalTimes()
{
    const Stopwatch watch;
    Generator generator;
    DriverRow row;
    std::uint64_t sum = 0;
    for (int i = 0; i < kRows; ++i) {
        generator.fetch(row, i);
        sum += static_cast<std::uint64_t>(row.id + row.quantity + row.big + row.amount + row.day)
            + row.stamp.time + static_cast<std::uint64_t>(row.rate)
            + static_cast<unsigned char>(row.name[row.nameLength - 1])
            + static_cast<unsigned char>(row.city[row.cityLength - 1])
            + static_cast<unsigned char>(row.code[0]);
    }
    const Times times = watch.elapsed();
    if (sum == 42) // keeps the loop from being optimised away
        std::printf("checksum %llu\n", static_cast<unsigned long long>(sum));
    return times;
}

std::uint64_t walk(ClientDataSet& data)
{
    std::uint64_t sum = 0;
    for (data.first(); !data.eof(); data.next()) {
        for (std::size_t f : { 0u, 1u, 2u, 3u })
            sum += static_cast<std::uint64_t>(data.field(f).asInt64());
        sum += static_cast<std::uint64_t>(data.field(4).asDouble());
        sum += static_cast<std::uint64_t>(data.field(5).asDate());
        sum += data.field(6).asTimeStamp().time;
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
    const std::size_t span = spread ? data.recordCount() - kScreenRows : 1000;
    std::uint64_t state = 88172645463325252ull;
    std::size_t bytes = 0;
    const Stopwatch watch;
    for (int s = 0; s < kScreens; ++s) {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        const std::size_t top = state % span;
        for (std::size_t r = top; r < top + kScreenRows; ++r)
            for (std::size_t f = 0; f < data.fieldCount(); ++f)
                bytes += data.displayText(r, f).size();
    }
    const double seconds = watch.elapsed().cpu;
    if (bytes == 42)
        std::printf("checksum %zu\n", bytes);
    return seconds * 1e6 / kScreens;
}

std::string peakResidentSize()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0)
            return line.substr(line.find_first_not_of(" \t", 6));
    return "unknown";
}

} // namespace

int main()
{
    constexpr Times kNone { 1e9, 1e9 };
    Times arrival = kNone;
    for (int run = 0; run < kRuns; ++run)
        arrival = best(arrival, arrivalTimes());

    GeneratingProvider provider;
    ClientDataSet data;
    data.setProvider(&provider);
    Times load = kNone;
    for (int run = 0; run < kRuns; ++run) {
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
        checksum = walk(data);
        walking = best(walking, watch.elapsed());
    }

    double screenTop = 1e9;
    double screenSpread = 1e9;
    for (int run = 0; run < kRuns; ++run) {
        screenTop = std::min(screenTop, screenMicroseconds(data, false));
        screenSpread = std::min(screenSpread, screenMicroseconds(data, true));
    }

    const std::string peakBeforeSave = peakResidentSize();
    const std::string file = "/tmp/dravik-bench-" + std::to_string(::getpid()) + ".cds";
    const Stopwatch saveWatch;
    SavePacketFile(file, data);
    const Times save = saveWatch.elapsed();
    const auto fileSize = std::filesystem::file_size(file);
    std::filesystem::remove(file);

    const std::size_t store
        = data.store()->allocatedBytes() + data.rowOrder().capacity() * sizeof(std::uint32_t);
    std::printf("rows              %zu\n", data.recordCount());
    std::printf(
        "raw data          %.1f MB (%.1f bytes a row)\n", provider.raw / 1e6, double(provider.raw) / kRows);
    std::printf("store             %.1f MB (%.2fx raw)\n", store / 1e6, double(store) / double(provider.raw));
    std::printf("                  wall s   cpu s\n");
    std::printf("arrival alone     %6.3f  %6.3f\n", arrival.wall, arrival.cpu);
    std::printf("arrival + load    %6.3f  %6.3f\n", load.wall, load.cpu);
    std::printf("load alone        %6.3f  %6.3f  (%.0f ns a row)\n", load.wall - arrival.wall,
        load.cpu - arrival.cpu, (load.cpu - arrival.cpu) * 1e9 / kRows);
    std::printf("walk              %6.3f  %6.3f  (checksum %llu)\n", walking.wall, walking.cpu,
        static_cast<unsigned long long>(checksum));
    std::printf("screen of 40 rows %6.1f us among the first 1000 rows, %6.1f us anywhere (cpu)\n", screenTop,
        screenSpread);
    std::printf("peak RSS          %s (loaded and walked)\n", peakBeforeSave.c_str());
    std::printf("save to file      %6.3f  %6.3f  (%.1f MB)\n", save.wall, save.cpu, double(fileSize) / 1e6);
    std::printf("peak RSS          %s (saved)\n", peakResidentSize().c_str());
}
