#!/usr/bin/env bash
# Installs what is needed, starts the Firebird test server, builds, runs every
# test and the package's test; then builds the tests again with AddressSanitizer and
# UndefinedBehaviorSanitizer into ./build-asan and runs them there too.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/start-firebird.sh
scripts/build.sh
(cd build && ctest --output-on-failure --parallel "$(nproc)" "$@")
# The Debian package of that build: lintian, installed, used by a test user, purged.
scripts/test-package.sh

# The checked build skips the benchmark programs and is not optimised: it builds
# in about half the time, and the tests wait on the server more than they compute.
[ -f build-asan/build.ninja ] ||
  cmake -S . -B build-asan -G Ninja -DDRAVIK_SANITIZE=ON -DDRAVIK_BUILD_BENCH=OFF \
    -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-O0 -g1" >/dev/null
cmake --build build-asan --parallel "$(nproc)"
# The leak check's own tracking of thread-local blocks that libraries get when
# loaded at run time goes stale in this toolchain and crashes the check at exit
# now and then ("Tracer caught signal 11"); without it those blocks are still
# reached through the thread's own pointers, as any other heap block.
export ASAN_OPTIONS=detect_leaks=1:intercept_tls_get_addr=0
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan-suppressions.txt:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1
cd build-asan
ctest --output-on-failure --parallel "$(nproc)" "$@"
