#!/usr/bin/env bash
# Installs what is missing, builds the three programs and makes the Debian package; prints the
# package's path, and nothing else, on standard output, so that
#     deb="$(./scripts/package.sh)"
# holds just the path. Everything else (apt, CMake, ninja, cpack) goes to standard error.
#
# The package is built in a folder of its own, build-package/ (or $SHELFMAP_PACKAGE_DIR), without
# the tests, the fuzz replays and the benchmarks: the package ships none of them, and leaving
# them out is most of the build's time. Arguments are passed to CMake when it first configures
# that folder (for example -DSHELFMAP_MAINTAINER="Name <address>").
set -euo pipefail
exec 3>&1 1>&2
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${SHELFMAP_PACKAGE_DIR:-$root/build-package}"
"$root/scripts/install-deps.sh"
if [ ! -f "$build/build.ninja" ]; then
    # Debian's own compiler and linker flags, hardening included (stack protector, fortified
    # functions, relocations read-only and bound at start), as a package built by debhelper gets
    # them. CMake reads these when it first configures; cpack strips the programs it packs.
    cd "$root"
    export DEB_BUILD_MAINT_OPTIONS=hardening=+all
    CFLAGS="$(dpkg-buildflags --get CFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
    CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
    LDFLAGS="$(dpkg-buildflags --get LDFLAGS)"
    export CFLAGS CXXFLAGS LDFLAGS
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DSHELFMAP_BUILD_TESTS=OFF -DSHELFMAP_BENCH=OFF -DSHELFMAP_FUZZ=OFF "$@"
fi
cmake --build "$build" --parallel "$(nproc)"
out="$build/package"
rm -rf "$out"
mkdir -p "$out"
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$out"
rm -rf "$out/_CPack_Packages"
debs=("$out"/shelfmap_*.deb)
[ -f "${debs[0]}" ] || { echo "package.sh: cpack made no shelfmap_*.deb in $out" >&2; exit 1; }
echo "${debs[0]}" >&3
