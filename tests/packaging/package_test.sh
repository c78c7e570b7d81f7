#!/usr/bin/env bash
# Makes the Debian package from the build folder, unpacks it into a temporary root with
# dpkg-deb -x and runs the programs from there: what an installed Shelfmap needs must be in the
# package and be found where the package puts it.
#   package_test.sh BUILD-DIR
set -euo pipefail
build="$(cd "$1" && pwd)"
work="$(mktemp -d)"
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill -KILL "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT
export SHELFMAP_HOME="$work/home"
export QT_QPA_PLATFORM=offscreen
mkdir -p "$SHELFMAP_HOME"

failed=0
fail() { echo "FAIL: $*"; failed=1; }

if ! cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1; then
    cat "$work/cpack.log"
    exit 1
fi
debs=("$work"/out/shelfmap_*.deb)
[ -f "${debs[0]}" ] || { cat "$work/cpack.log"; echo "FAIL: no shelfmap_*.deb"; exit 1; }
deb="${debs[0]}"

# The dependencies are those of the libraries the programs link, Qt 6 among them.
depends="$(dpkg-deb -f "$deb" Depends)"
for package in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6; do
    sed 's/, */\n/g' <<<"$depends" | awk '{ print $1 }' | grep -qxF "$package" ||
        fail "Depends lacks $package: $depends"
done

root="$work/root"
dpkg-deb -x "$deb" "$root"
expected=(
    usr/bin/shelfmap usr/bin/volmpcat usr/bin/stagerun
    usr/share/shelfmap/BWCC.qss
    usr/share/shelfmap/SHELFDOS.BAT
    usr/share/applications/volmpcat.desktop
    usr/share/mime/packages/shelfmap.xml
    usr/share/bash-completion/completions/shelfmap
    usr/share/man/man1/shelfmap.1.gz usr/share/man/man1/volmpcat.1.gz usr/share/man/man1/stagerun.1.gz
)
for size in scalable 16 32 48 64 128 256; do
    folder="usr/share/icons/hicolor/$size"
    [ "$size" = scalable ] && extension=svg || { folder="${folder}x$size"; extension=png; }
    expected+=("$folder/apps/volmpcat.$extension" "$folder/mimetypes/application-x-shelfmap-catalog.$extension")
done
for file in "${expected[@]}"; do
    [ -f "$root/$file" ] || fail "the package lacks /$file"
done
# Each PNG icon is as large as the folder it is in says (width and height from its IHDR chunk).
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{ printf "%dx%d", $3 * 256 + $4, $7 * 256 + $8 }'; }
for icon in "$root"/usr/share/icons/hicolor/*x*/*/*.png; do
    folder="$(basename "$(dirname "$(dirname "$icon")")")"
    [ "$(png_size "$icon")" = "$folder" ] || fail "${icon#"$root"} is $(png_size "$icon")"
done
# The labelling batch lies where the programs look for it, ready to run.
[ -x "$root/usr/share/shelfmap/SHELFDOS.BAT" ] || fail "/usr/share/shelfmap/SHELFDOS.BAT is not executable"
for program in shelfmap volmpcat stagerun; do
    [ -x "$root/usr/bin/$program" ] || fail "/usr/bin/$program is not executable"
    zcat "$root/usr/share/man/man1/$program.1.gz" 2>/dev/null | grep -q "^\.TH \"$program\" \"1\"" ||
        fail "$program.1.gz is no man page of $program"
done
# The look bundle is found in the data directory, not beside the program.
[ ! -e "$root/usr/bin/BWCC.qss" ] || fail "BWCC.qss lies beside the installed programs"

# shelfmap from the unpacked root: its help, and a catalog made and listed.
"$root/usr/bin/shelfmap" --help >"$work/help.txt" || fail "shelfmap --help exited with $?"
grep -q '^Usage: shelfmap COMMAND' "$work/help.txt" || fail "shelfmap --help printed: $(head -c 300 "$work/help.txt")"
mkdir -p "$work/disk/DOCS"
echo "hello" >"$work/disk/DOCS/README.TXT"
"$root/usr/bin/shelfmap" add "$work/shelf.cat" "$work/disk" --label PACKAGED >/dev/null ||
    fail "shelfmap add from the package failed"
"$root/usr/bin/shelfmap" volumes "$work/shelf.cat" | grep -q ' PACKAGED ' ||
    fail "shelfmap volumes does not list the volume added"

# volmpcat from a root: the frame makes the program directory when it comes up, which it only does
# once the look bundle is loaded (without it a box says so and waits for OK). Answers 0 when the
# program came up and was still running, after which it is ended with SIGTERM.
comes_up() { # ROOT HOME SECONDS
    SHELFMAP_HOME="$2" "$1/usr/bin/volmpcat" >"$work/volmpcat.log" 2>&1 &
    local pid=$! status=1
    pids+=("$pid")
    for ((tick = 0; tick < $3 * 10; tick++)); do
        if [ -d "$2" ]; then status=0; break; fi
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    if ! kill -0 "$pid" 2>/dev/null; then
        wait "$pid" && code=0 || code=$?
        echo "volmpcat ended by itself with $code: $(head -c 500 "$work/volmpcat.log")"
        return 2
    fi
    kill -TERM "$pid"
    wait "$pid" && code=0 || code=$?
    [ "$code" -eq 143 ] || { echo "volmpcat ended with $code on SIGTERM"; return 2; }
    return "$status"
}
started=$SECONDS
comes_up "$root" "$work/home-installed" 60 || fail "volmpcat from the package did not come up"
echo "volmpcat came up in about $((SECONDS - started)) s"

# The same root without the look bundle: volmpcat must not come up, which shows that the bundle
# in share/shelfmap is what it found.
cp -a "$root" "$work/root-without-look"
rm "$work/root-without-look/usr/share/shelfmap/BWCC.qss"
comes_up "$work/root-without-look" "$work/home-without-look" 5 && status=0 || status=$?
[ "$status" -eq 1 ] || fail "volmpcat without its look bundle came up or ended ($status)"

[ "$failed" -eq 0 ] && echo "$(basename "$deb"): $(dpkg-deb -f "$deb" Installed-Size) KiB installed; Depends: $depends"
exit "$failed"
