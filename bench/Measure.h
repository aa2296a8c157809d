#pragma once

// Time and memory as the benchmark programs measure them.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

namespace dravik::bench {

using Clock = std::chrono::steady_clock;

// Processor time of this process: on a busy machine it varies far less than wall time.
struct Times {
    double wall;
    double cpu;
};

inline double cpuSeconds()
{
    timespec now {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// Processor time of the calling thread alone.
inline double threadCpuSeconds()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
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

inline Times best(Times a, Times b)
{
    return { std::min(a.wall, b.wall), std::min(a.cpu, b.cpu) };
}

// Wall times of repeated runs: the best shows what the code costs, the spread
// how busy the machine was.
class Samples {
public:
    void add(Times times)
    {
        wall_.push_back(times.wall);
        bestCpu_ = std::min(bestCpu_, times.cpu);
    }
    double best() const { return *std::min_element(wall_.begin(), wall_.end()); }
    double worst() const { return *std::max_element(wall_.begin(), wall_.end()); }
    double median() const
    {
        std::vector<double> sorted = wall_;
        std::sort(sorted.begin(), sorted.end());
        return sorted[sorted.size() / 2];
    }
    double last() const { return wall_.back(); }
    double bestCpu() const { return bestCpu_; }
    bool empty() const { return wall_.empty(); }

private:
    std::vector<double> wall_;
    double bestCpu_ = 1e9;
};

// The machine's load averages over 1, 5 and 15 minutes, as uptime shows them.
inline std::string loadAverages()
{
    std::ifstream file("/proc/loadavg");
    std::string one, five, fifteen;
    file >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen;
}

// A size line of the process's status, as the kernel reports it ("123456 kB").
inline std::string statusSize(const std::string& key)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(key, 0) == 0)
            return line.substr(line.find_first_not_of(" \t", key.size()));
    return "unknown";
}

// The process's peak resident size so far ("123456 kB").
inline std::string peakResidentSize()
{
    return statusSize("VmHWM:");
}

// The process's resident size now, in kilobytes; 0 when unknown.
inline long residentKilobytes()
{
    return std::atol(statusSize("VmRSS:").c_str());
}

// The same in kilobytes; 0 when unknown.
inline long peakKilobytes()
{
    return std::atol(peakResidentSize().c_str());
}

// Starts the peak resident size afresh from the present size, so that the next
// reading is the peak of what runs in between. False when the kernel refuses.
inline bool restartPeakResidentSize()
{
    std::ofstream clearRefs("/proc/self/clear_refs");
    clearRefs << "5";
    clearRefs.flush();
    return static_cast<bool>(clearRefs);
}

} // namespace dravik::bench
