#!/usr/bin/env bash
# Installs every Debian package the project needs. Idempotent and quiet.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config # gcc brings the sanitizer runtimes
  qt6-base-dev libgl-dev
  qtkeychain-qt6-dev libsecret-1-0 # the keyring; the library loads libsecret at run time
  dbus gnome-keyring libsecret-tools # a private keyring for the tests, and a look into it
  firebird-dev libfbclient2 firebird3.0-server firebird3.0-utils
  libgtest-dev libgmock-dev
  clang
  fonts-arphic-uming fonts-dejavu-core fonts-liberation2
  poppler-utils
  librsvg2-bin lintian # the package's PNG icons from its SVG; the package's check
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
