#!/usr/bin/env bash
# Builds what is missing and makes the Debian package in build/ (or $SHELFMAP_BUILD_DIR); prints
# the path of the .deb. Install it with `apt install ./shelfmap_*.deb`.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
build="${SHELFMAP_BUILD_DIR:-$root/build}"
out="$build/package"
mkdir -p "$out"
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$out" >&2
rm -rf "$out/_CPack_Packages"
cd "$out"
echo "$PWD/$(ls -t shelfmap_*.deb | head -n 1)"
