#!/usr/bin/env bash
# Runs clang-tidy (.clang-tidy) over the core: every source of src/ outside the gui/ folders, with
# the compile commands of a configured build (build/, or $SHELFMAP_BUILD_DIR). Exits non-zero on a
# finding. Extra arguments name files to check instead of the whole core.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${SHELFMAP_BUILD_DIR:-$root/build}"
if [ ! -f "$build/compile_commands.json" ]; then
    echo "tidy: no $build/compile_commands.json; run ./scripts/build.sh first" >&2
    exit 2
fi
cd "$root"
if [ $# -gt 0 ]; then
    files=("$@")
else
    mapfile -t files < <(find src -name '*.cpp' -not -path '*/gui/*' | sort)
fi
# One clang-tidy per processor; each file's findings come out whole. The compile commands are
# GCC's: clang is told to pass over the GCC-only warning options among them (-Wno-restrict).
printf '%s\0' "${files[@]}" |
    xargs -0 -P "$(nproc)" -n 4 clang-tidy -p "$build" --quiet --extra-arg=-Wno-unknown-warning-option 2>/dev/null
