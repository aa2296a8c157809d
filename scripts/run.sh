#!/usr/bin/env bash
# Installs what is needed, builds the program and starts it on the demo database,
# opened through the embedded engine (no server needed).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh dravik
bin="$PWD/build/bin"
db="$bin/demo/DEMO.FDB"
scripts/make-demo-db.sh "$db"
scripts/demo-folder.sh "$bin" "$db"
exec "$bin/dravik"
