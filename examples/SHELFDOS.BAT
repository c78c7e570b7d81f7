#!/bin/sh
# SHELFDOS.BAT: Shelfmap's labelling batch, for drives that are directories.
#
#     SHELFDOS.BAT LABEL d:DISK12
#
# Shelfmap runs it when you label an unlabelled disk in Add Disk or Update Disk. A drive set up
# in the section [Drives] of SHELFMAP.INI as a directory ("d=~/Floppies/disk12") keeps its label
# in the same section ("dLabel=DISK12"); this script writes that entry, replacing an older one.
#
# A real file system (a USB stick, an SD card) carries its label itself: labelling it is your
# business, with the tool made for it (fatlabel, exfatlabel, e2label, ntfslabel) and the rights
# it needs. For a drive without a [Drives] entry this script changes nothing and says so.
#
# Put it where Shelfmap looks for programs: a directory of PATH, beside the volmpcat program, or
# the program directory (where SHELFMAP.INI lives). It must be executable (chmod +x).
set -eu

fail() {
    echo "SHELFDOS.BAT: $*" >&2
    exit 1
}

[ "$#" -ge 2 ] && [ "$1" = "LABEL" ] || fail "usage: SHELFDOS.BAT LABEL d:LABEL"
shift
# Shelfmap hands over the drive and the label as one word; a label with blanks typed by hand may
# come as several.
target="$*"
letter=$(printf '%s' "$target" | cut -c1 | tr 'A-Z' 'a-z')
colon=$(printf '%s' "$target" | cut -c2)
label=$(printf '%s' "$target" | cut -c3-)
case "$letter" in
[a-z]) ;;
*) fail "not a drive: $target" ;;
esac
[ "$colon" = ":" ] || fail "not a drive: $target"
[ -n "$label" ] || fail "no label given for $letter:"
case "$label" in
*[\&*+,./:\;\<=\>?\[\\\]\|]*) fail "illegal volume name: $label" ;;
esac

home=${SHELFMAP_HOME:-${XDG_CONFIG_HOME:-$HOME/.config}/shelfmap}
ini="$home/SHELFMAP.INI"
[ -f "$ini" ] || fail "no settings file $ini"

# Is the drive a directory of the [Drives] section?
set_up=$(awk -v letter="$letter" '
    /^[ \t]*\[/ { section = tolower($0); gsub(/[ \t\r]/, "", section); inDrives = (section == "[drives]"); next }
    inDrives {
        key = $0; sub(/=.*/, "", key); gsub(/[ \t\r]/, "", key); key = tolower(key)
        if (key == letter || key == letter ":") found = 1
    }
    END { print found ? "yes" : "no" }' "$ini")
[ "$set_up" = "yes" ] ||
    fail "drive $letter: is not a directory of [Drives] in $ini; label its file system with its own tool"

# Write the settings file anew beside the old one, then put it in its place in one step.
tmp=$(mktemp "$home/SHELFMAP.INI.XXXXXX")
trap 'rm -f "$tmp"' EXIT
awk -v letter="$letter" -v label="$label" '
    function flush() { if (inDrives && !written) { print letter "Label=" label eol; written = 1 } }
    {
        line = $0; eol = ""
        if (sub(/\r$/, "", line)) eol = "\r"
    }
    line ~ /^[ \t]*\[/ {
        flush()
        section = tolower(line); gsub(/[ \t]/, "", section); inDrives = (section == "[drives]")
        print $0; next
    }
    inDrives {
        key = line; sub(/=.*/, "", key); gsub(/[ \t]/, "", key)
        if (tolower(key) == letter "label") next
        if (line ~ /^[ \t]*$/) { flush() }
    }
    { print $0 }
    END { flush() }' "$ini" >"$tmp"
chmod --reference="$ini" "$tmp" 2>/dev/null || true
mv -f "$tmp" "$ini"
trap - EXIT
