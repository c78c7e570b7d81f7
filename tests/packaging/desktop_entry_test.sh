#!/usr/bin/env bash
# The desktop entry of volmpcat passes desktop-file-validate, starts the program with the file
# it is given, and opens every file type the package's shared-mime-info entry defines.
#   desktop_entry_test.sh VOLMPCAT.desktop MIME.xml
set -euo pipefail
entry="$1"
mime="$2"
SHELFMAP_HOME="$(mktemp -d)"
export SHELFMAP_HOME
trap 'rm -rf "$SHELFMAP_HOME"' EXIT

failed=0
if ! desktop-file-validate "$entry"; then
    echo "FAIL: desktop-file-validate $entry"
    failed=1
fi
value() { sed -n "s/^$1=//p" "$entry"; }
case "$(value Exec)" in
    "volmpcat %f" | "volmpcat %F") ;;
    *) echo "FAIL: Exec=$(value Exec) does not start volmpcat with the file"; failed=1 ;;
esac
types="$(sed -n 's/.*<mime-type type="\([^"]*\)".*/\1/p' "$mime")"
[ -n "$types" ] || { echo "FAIL: $mime defines no type"; failed=1; }
for type in $types; do
    if ! tr ';' '\n' <<<"$(value MimeType)" | grep -qxF "$type"; then
        echo "FAIL: MimeType does not list $type"
        failed=1
    fi
done
[ "$failed" -eq 0 ] && echo "desktop entry valid; opens: $types"
exit "$failed"
