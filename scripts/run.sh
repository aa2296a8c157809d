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
# First run only: point the connection bar at the demo (an empty server address
# opens the file through the embedded engine); the demo's texts are Big5.
if [ ! -f "$bin/dravik.ini" ]; then
  printf '[Form]\r\nDatabasename=%s\r\nhost=\r\n[Options]\r\nCodePage=BIG5\r\n' "$db" > "$bin/dravik.ini"
fi
exec "$bin/dravik"
