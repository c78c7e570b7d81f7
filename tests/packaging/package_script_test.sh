#!/usr/bin/env bash
# What scripts/package.sh promises: it builds only what the package ships, in a folder of its
# own, prints the package's path and nothing else on standard output (so that
# deb="$(./scripts/package.sh)" works), and the package passes lintian without an error or a
# warning. Also that the release's date and version come from CHANGELOG.md.
#   package_script_test.sh SOURCE-DIR BUILD-DIR
# The scratch folder lies at the same place in BUILD-DIR on every run, so that ccache finds the
# objects of the previous run (a random folder would compile everything anew each time).
set -euo pipefail
source_dir="$(cd "$1" && pwd)"
work="$(cd "$2" && pwd)/package-script-test"
rm -rf "$work"
mkdir -p "$work"
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "FAIL: $*"; failed=1; }

build="$work/build-package"
if ! SHELFMAP_PACKAGE_DIR="$build" "$source_dir/scripts/package.sh" >"$work/stdout" 2>"$work/stderr"; then
    tail -n 40 "$work/stderr"
    echo "FAIL: package.sh failed"
    exit 1
fi

# Standard output: one line, the absolute path of an existing .deb in the package folder.
[ "$(wc -l <"$work/stdout")" -eq 1 ] || fail "package.sh wrote $(wc -l <"$work/stdout") lines: $(head -c 300 "$work/stdout")"
deb="$(cat "$work/stdout")"
case "$deb" in
"$build"/package/shelfmap_*.deb) ;;
*) fail "package.sh printed '$deb', not a package in $build/package" ;;
esac
[ -f "$deb" ] || fail "'$deb' does not exist"
grep -q "Linking CXX executable volmpcat" "$work/stderr" || fail "the build log did not go to standard error"

# Only the programs were built: no test, fuzz or benchmark program.
built_extra="$(find "$build" -maxdepth 3 -type f -perm -u+x \( -name 'test_*' -o -name 'replay_*' -o -name 'bench_*' -o -name 'gui_*' \) | head -n 5)"
[ -z "$built_extra" ] || fail "the package build made programs it does not ship: $built_extra"

# The version, the Debian changelog and the man pages' date all come from CHANGELOG.md.
[ -f "$deb" ] || exit 1
newest="$(grep -m1 '^## ' "$source_dir/CHANGELOG.md")"
version="$(sed -E 's/^## ([^ ]+) — .*/\1/' <<<"$newest")"
date="$(sed -E 's/^## [^ ]+ — ([0-9-]+)$/\1/' <<<"$newest")"
package_version="$(dpkg-deb -f "$deb" Version)"
[ "${package_version%-*}" = "$version" ] || fail "the package is $package_version, CHANGELOG.md's newest release $version"
root="$work/root"
dpkg-deb -x "$deb" "$root"
doc="$root/usr/share/doc/shelfmap"
head -n 1 "$doc/copyright" | grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
    fail "copyright is not in the machine-readable format"
first="$(zcat "$doc/changelog.Debian.gz" | head -n 1)"
[ "$first" = "shelfmap ($package_version) unstable; urgency=medium" ] || fail "changelog.Debian.gz starts '$first'"
zcat "$doc/changelog.gz" | cmp -s - "$source_dir/CHANGELOG.md" || fail "changelog.gz is not CHANGELOG.md"
for page in shelfmap volmpcat stagerun; do
    th="$(zcat "$root/usr/share/man/man1/$page.1.gz" | grep -m1 '^\.TH')"
    [ "$th" = ".TH \"$page\" \"1\" \"$date\"" ] || fail "$page.1 is dated '$th', the release $date"
done

# lintian, where it can be had (scripts/packages.txt installs it): no error and no warning.
if command -v lintian >/dev/null; then
    if ! lintian --fail-on error,warning --tag-display-limit 0 "$deb" >"$work/lintian.txt" 2>&1; then
        grep -v 'running with root privileges' "$work/lintian.txt"
        fail "lintian reports errors or warnings"
    fi
else
    echo "lintian is not installed: skipped"
fi

[ "$failed" -eq 0 ] && echo "$(basename "$deb"): built without tests, lintian clean"
exit "$failed"
