#!/usr/bin/env bash
# Configures and builds into ./build. Extra arguments name targets to build.
set -euo pipefail
cd "$(dirname "$0")/.."
[ -f build/build.ninja ] || cmake -S . -B build -G Ninja >/dev/null
cmake --build build --parallel "$(nproc)" ${1:+--target "$@"}
