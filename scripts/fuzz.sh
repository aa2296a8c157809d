#!/usr/bin/env bash
# Builds the libFuzzer programs with clang into ./build-fuzz and runs each one
# for the given number of seconds (default 60), starting from the seed inputs.
# Inputs that break a check are left in build-fuzz/ as crash-* files.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
command -v clang++ >/dev/null || { echo "clang++ is missing: run scripts/install-deps.sh" >&2; exit 1; }
[ -f build-fuzz/build.ninja ] ||
  CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-fuzz --target fuzz_packet_reader fuzz_sql_tokens fuzz_write_seeds
corpus=build-fuzz/corpus
mkdir -p "$corpus/packet_reader" "$corpus/sql_tokens"
build-fuzz/bin/fuzz_write_seeds "$corpus/packet_reader" "$corpus/sql_tokens"
cd build-fuzz
for name in packet_reader sql_tokens; do
  "bin/fuzz_$name" -max_total_time="$seconds" -timeout=10 "corpus/$name"
done
