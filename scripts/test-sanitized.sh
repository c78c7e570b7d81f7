#!/usr/bin/env bash
# Builds everything (tests included, benchmarks left out) with AddressSanitizer and
# UndefinedBehaviorSanitizer in build-asan/ (or $SHELFMAP_ASAN_BUILD_DIR) and runs every test there.
# Extra arguments go to CMake the first time the directory is configured.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${SHELFMAP_ASAN_BUILD_DIR:-$root/build-asan}"
"$root/scripts/install-deps.sh"
# -O1 and line tables only: the reports keep their file and line, and the build takes about half
# the time of the optimised one with full debug information.
SHELFMAP_BUILD_DIR="$build" "$root/scripts/build.sh" -DSHELFMAP_SANITIZE=ON -DSHELFMAP_BENCH=OFF \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g1" "$@"
export QT_QPA_PLATFORM=offscreen
# A finding ends the test that made it, with the report on its output.
export ASAN_OPTIONS="${ASAN_OPTIONS:-abort_on_error=0:halt_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
# packaging_script is left out: it builds the package with package.sh, without the sanitizers,
# exactly as the first build's run of it did.
ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)" --timeout 1200 -E '^packaging_script$'
