#!/usr/bin/env bash
# Builds the Debian package build/dravik_<version>_amd64.deb from the build in
# ./build: the program, its report library and batch runner, desktop entry,
# icons, AppStream metadata, manual page and documentation. Its Depends come
# from the libraries it links (dpkg-shlibdeps), plus the Firebird client.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
# Configured again, so that tools installed since (rsvg-convert) are found.
cmake -S . -B build -G Ninja >/dev/null
scripts/build.sh
rm -f build/dravik_*_amd64.deb
(cd build && cpack -G DEB >/dev/null)
ls build/dravik_*_amd64.deb
