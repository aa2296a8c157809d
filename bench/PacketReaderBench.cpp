// Reads a packet of 1,000,000 generated rows back with the packet reader and
// reports its peak memory against the file's size. The packet is saved by a
// child process, so the result set that made it does not count here.
//
//   PacketReaderBench [FILE]   reads FILE when it exists, else saves it first
#include "GeneratedRows.h"
#include "Measure.h"
#include "packet/PacketFile.h"
#include "report/ResultSetFile.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace dravik;
using namespace dravik::bench;

bool savedByChild(const std::string& file)
{
    const pid_t child = ::fork();
    if (child == 0) {
        GeneratingProvider provider;
        ClientDataSet data;
        data.setProvider(&provider);
        data.open();
        SavePacketFile(file, data);
        std::_Exit(0);
    }
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status)
        && WEXITSTATUS(status) == 0;
}

// Every value once, as a preview paging through all rows would find them.
std::size_t walk(const DataPacket& packet)
{
    std::size_t bytes = 0;
    for (std::size_t r = 0; r < packet.rowCount(); ++r)
        for (const PacketCell& cell : packet.row(r))
            bytes += cell.bytes.size();
    return bytes;
}

} // namespace

int main(int argc, char** argv)
{
    const bool given = argc > 1 && std::filesystem::exists(argv[1]);
    const std::string file = argc > 1 ? argv[1] : "/tmp/dravik-bench-" + std::to_string(::getpid()) + ".cds";
    if (!given && !savedByChild(file)) {
        std::fprintf(stderr, "could not save %s\n", file.c_str());
        return 1;
    }
    const double fileMB = double(std::filesystem::file_size(file)) / 1e6;
    const long before = peakKilobytes();
    const Stopwatch readWatch;
    const DataPacket packet = readPacketFile(file);
    const Times read = readWatch.elapsed();
    const long afterRead = peakKilobytes();
    const Stopwatch walkWatch;
    const std::size_t valueBytes = walk(packet);
    const Times walking = walkWatch.elapsed();
    if (argc <= 1)
        std::filesystem::remove(file);

    std::printf("rows              %zu\n", packet.rowCount());
    std::printf("packet file       %.1f MB\n", fileMB);
    std::printf("                  wall s   cpu s\n");
    std::printf("read and parse    %6.3f  %6.3f\n", read.wall, read.cpu);
    std::printf("every value once  %6.3f  %6.3f  (%.1f MB of values)\n", walking.wall, walking.cpu,
        double(valueBytes) / 1e6);
    std::printf("peak RSS          %.1f MB before reading, %.1f MB after (%.2fx the file)\n", before / 1e3,
        afterRead / 1e3, afterRead / 1e3 / fileMB);
}
