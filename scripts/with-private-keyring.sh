#!/usr/bin/env bash
# Runs a command in a D-Bus session of its own, beside a keyring daemon that a
# throwaway password unlocks, in a temporary home that goes afterwards: tests
# of the keyring never touch the user's own. DRAVIK_PRIVATE_KEYRING tells the
# command where it runs.
set -euo pipefail
if [ -z "${DRAVIK_PRIVATE_KEYRING:-}" ]; then
  exec dbus-run-session -- env DRAVIK_PRIVATE_KEYRING=1 "$0" "$@"
fi

home=$(mktemp -d)
daemon=""
cleanup() {
  [ -z "$daemon" ] || kill "$daemon" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$home"
}
trap cleanup EXIT
export HOME="$home" XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config" XDG_RUNTIME_DIR="$home/run"
mkdir -m 700 "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"

# The unlock password goes in on standard input, never on a command line.
gnome-keyring-daemon --foreground --unlock --components=secrets \
  --control-directory="$XDG_RUNTIME_DIR/keyring" < <(printf '%s' "throwaway-unlock") >/dev/null &
daemon=$!

# Until the daemon owns the Secret Service's name, asking would start another,
# locked one through D-Bus activation.
for _ in $(seq 100); do
  if dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
       org.freedesktop.DBus.NameHasOwner string:org.freedesktop.secrets 2>/dev/null | grep -q 'boolean true'; then
    "$@"
    exit $?
  fi
  sleep 0.1
done
echo "with-private-keyring: the keyring daemon did not start" >&2
exit 1
