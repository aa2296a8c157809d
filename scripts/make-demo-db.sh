#!/usr/bin/env bash
# Creates the demo database through the embedded engine (no server needed).
# Usage: make-demo-db.sh <database file>. An existing file is kept.
set -euo pipefail

db="$1"
[ -f "$db" ] && exit 0
here="$(cd "$(dirname "$0")" && pwd)"
mkdir -p "$(dirname "$db")"

# A private lock folder: the default one may belong to the server's user.
export FIREBIRD_LOCK="${FIREBIRD_LOCK:-/tmp/dravik-$(id -u)/firebird}"
mkdir -p "$FIREBIRD_LOCK"
chmod 700 "$(dirname "$FIREBIRD_LOCK")"

# isql drops high bytes of what it reads from a terminal or pipe, so it reads a file.
script="$(mktemp)"
trap 'rm -f "$script"' EXIT
{
  echo "CREATE DATABASE '$db' USER 'SYSDBA' PAGE_SIZE 8192;"
  iconv -f UTF-8 -t BIG5 "$here/demo/demo.sql"
} > "$script"
isql-fb -q -bail -user SYSDBA -i "$script"
