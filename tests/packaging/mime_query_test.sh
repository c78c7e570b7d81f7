#!/usr/bin/env bash
# The catalog file type as the desktop's own tools see it: `xdg-mime query filetype`, through
# gio as under GNOME and through File::MimeInfo's mimetype as on any other desktop, with the
# package's shared-mime-info entry compiled into a private data folder. A catalog is known by
# its content under any name; a file named .cat that is no catalog is not claimed.
#   mime_query_test.sh SHELFMAP MIME.xml
set -euo pipefail
shelfmap="$1"
mime="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export SHELFMAP_HOME="$work/home"
mkdir -p "$SHELFMAP_HOME" "$work/data/mime/packages" "$work/files/disk"

command -v xdg-mime >/dev/null || { echo "xdg-mime is not installed"; exit 1; }
export XDG_DATA_HOME="$work/data" XDG_DATA_DIRS="$work/data:/usr/share"
cp "$mime" "$work/data/mime/packages/shelfmap.xml"
update-mime-database "$work/data/mime"

files="$work/files"
echo "hello" >"$files/disk/readme.txt"
"$shelfmap" add "$files/shelf.cat" "$files/disk" --label MIME >/dev/null
cp "$files/shelf.cat" "$files/shelf-without-extension"
cp "$files/shelf.cat" "$files/shelf.dat"
printf 'cat: a note about the cat\n' >"$files/notes.cat"
printf '\x02Shelfmax\x00%.0s' 1 >"$files/other.cat"
head -c 512 /dev/urandom >>"$files/other.cat"

catalog=application/x-shelfmap-catalog
cases=( # file, whether it is a catalog
    "shelf.cat yes" "shelf-without-extension yes" "shelf.dat yes"
    "notes.cat no" "other.cat no"
)
failed=0
backends=(GNOME)
command -v mimetype >/dev/null && backends+=(generic) || echo "mimetype (libfile-mimeinfo-perl) is not installed: generic backend skipped"
for desktop in "${backends[@]}"; do
    for row in "${cases[@]}"; do
        read -r name expected <<<"$row"
        type="$(XDG_CURRENT_DESKTOP="$desktop" xdg-mime query filetype "$files/$name" 2>/dev/null)"
        [ "$type" = "$catalog" ] && got=yes || got=no
        if [ "$got" != "$expected" ]; then
            echo "FAIL: $desktop: $name is $type"
            failed=1
        else
            echo "$desktop: $name is $type"
        fi
    done
done
exit "$failed"
