#pragma once

#include <string>

namespace dravik::bench {

// The benchmark's database on the Firebird test server, with a table BENCH of
// 1,000,000 rows of ten typical columns: made on the first run, reused after.
// Returns its remote name ("127.0.0.1:/path").
std::string ensureBenchTable(const std::string& password);

// The test server's SYSDBA password: DRAVIK_TEST_PASSWORD, or the one the
// start script sets by default.
std::string benchPassword();

inline constexpr int kBenchRows = 1000000;

// The same database with BENCH10M: BENCH's rows ten times over (IDs shifted by
// a million each time), made on the first call that asks for it: it takes
// minutes and about 1.5 GB, so only a run that names it makes it.
std::string ensureBenchTable10M(const std::string& password);

inline constexpr int kBench10MRows = 10 * kBenchRows;

} // namespace dravik::bench
