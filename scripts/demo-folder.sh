#!/usr/bin/env bash
# Prepares the program's folder for the demo: on the first run, "dravik.ini"
# pointing the connection bar at the demo database (an empty server address
# opens the file through the embedded engine; the demo's texts are Big5), and
# the sample report layouts in rtm/, where Print looks for them. A layout
# already there is the user's and is kept.
# Usage: demo-folder.sh <program folder> <database file>
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
bin="$1"
db="$2"
if [ ! -f "$bin/dravik.ini" ]; then
  printf '[Form]\r\nDatabasename=%s\r\nhost=\r\n[Options]\r\nCodePage=BIG5\r\n' "$db" > "$bin/dravik.ini"
fi
mkdir -p "$bin/rtm"
for layout in "$here"/../samples/rtm/*.rtm; do
  [ -e "$bin/rtm/$(basename "$layout")" ] || cp "$layout" "$bin/rtm/"
done
