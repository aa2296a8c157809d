#!/usr/bin/env bash
# Installs what is needed, starts the Firebird test server, builds, runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/start-firebird.sh
scripts/build.sh
cd build
ctest --output-on-failure --parallel "$(nproc)" "$@"
