#!/usr/bin/env bash
# Starts the Firebird test server on 127.0.0.1:3050 with the SYSDBA password the
# tests use. Idempotent: a server that already answers is kept.
set -euo pipefail

password="${DRAVIK_TEST_PASSWORD:-quillfern}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"

answers() { (exec 3<>/dev/tcp/127.0.0.1/3050) 2>/dev/null; }

if answers; then
  exit 0
fi

# The security database is only writable through the embedded engine while no
# server holds it open.
echo "create or alter user SYSDBA password '${password}'; commit;" |
  $sudo isql-fb -q -user SYSDBA /var/lib/firebird/3.0/system/security3.fdb

$sudo mkdir -p /run/firebird3.0
$sudo chown firebird:firebird /run/firebird3.0
$sudo su -s /bin/sh firebird -c '/usr/sbin/fbguard -daemon -forever'

for _ in $(seq 1 100); do
  answers && exit 0
  sleep 0.2
done
echo "Firebird server did not answer on 127.0.0.1:3050" >&2
exit 1
