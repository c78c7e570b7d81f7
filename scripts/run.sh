#!/usr/bin/env bash
# Installs what is missing, builds, and starts volmpcat (arguments are passed on).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
build="${SHELFMAP_BUILD_DIR:-$root/build}"
if [ -x "$build/volmpcat" ]; then
    exec "$build/volmpcat" "$@"
fi
echo "volmpcat is not built yet: the desktop program has not landed. The core and its tests are built in $build."
