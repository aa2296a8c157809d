#pragma once

#include <cstdint>
#include <string>

namespace dravik::bench {

struct FetchResult {
    std::uint64_t rows = 0;
    std::uint64_t rawBytes = 0; // fixed widths plus the bytes of each text value
    std::uint64_t checksum = 0;
};

// The least a program can do to read a query's rows through the client's C
// API: attach, prepare, execute, isc_dsql_fetch until 100, looking at every
// value once. The attachment is made before and closed after the timed part.
class BareFetch {
public:
    BareFetch(const std::string& remoteName, const std::string& password);
    ~BareFetch();
    BareFetch(const BareFetch&) = delete;
    BareFetch& operator=(const BareFetch&) = delete;

    FetchResult run(const std::string& sql);

private:
    std::uintptr_t database_ = 0;
};

} // namespace dravik::bench
