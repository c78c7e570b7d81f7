#!/usr/bin/env bash
# The bash completion of shelfmap offers the commands `shelfmap --help` lists and, for each
# command, the options its help lists; and catalogs, folders and format names where they belong.
#   completion_test.sh SHELFMAP COMPLETION-SCRIPT
set -euo pipefail
tool="$1"
completion="$(cd "$(dirname "$2")" && pwd)/$(basename "$2")"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/help_lists.sh"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export SHELFMAP_HOME="$work/home"
mkdir -p "$work/home" "$work/files/sub"
touch "$work/files/a.cat" "$work/files/B.CAT" "$work/files/notes.txt"

# What the completion offers for the last of the words (the one being typed), sorted, one a line.
offered() {
    (cd "$work/files" && bash -c 'source "$0"; COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); _shelfmap
                                  printf "%s\n" "${COMPREPLY[@]}"' "$completion" "$@") | sed '/^$/d' | sort
}

failed=0
check() { # what expected actual
    if [ "$2" != "$3" ]; then
        echo "FAIL: $1 (< expected, > offered)"
        diff <(echo "$2") <(echo "$3") || true
        failed=1
    fi
}

commands="$(help_commands)"
[ -n "$commands" ] || { echo "shelfmap --help lists no commands"; exit 1; }
tool_options="$(help_tool_options)"
[ -n "$tool_options" ] || { echo "shelfmap --help lists no options of its own"; exit 1; }
check "commands" "$( (echo "$commands"; echo "$tool_options") | sort)" "$(offered shelfmap '')"
for command in $commands; do
    check "options of $command" "$( (help_options "$command"; echo --help) | sort -u)" \
        "$(offered shelfmap "$command" --)"
done

# expected (blank-separated, '-' for nothing) | the words typed, '_' for an empty last word
cases='
stats                | shelfmap st
a.cat B.CAT sub      | shelfmap volumes _
a.cat B.CAT sub      | shelfmap volumes a.cat _
a.cat B.CAT sub      | shelfmap files _
-                    | shelfmap files a.cat _
a.cat B.CAT sub      | shelfmap search --min-size 10 _
-                    | shelfmap search a.cat _
csv json lines       | shelfmap search a.cat --format _
json                 | shelfmap stats a.cat --format j
-                    | shelfmap add --label _
sub                  | shelfmap add a.cat _
sub                  | shelfmap add --label WORK a.cat _
-                    | shelfmap add a.cat sub _
--no-zip             | shelfmap add a.cat sub --no-z
a.cat B.CAT sub      | shelfmap update _
-                    | shelfmap update a.cat _
sub                  | shelfmap update a.cat 1 _
sub                  | shelfmap update --label WORK a.cat 1 _
-                    | shelfmap update a.cat 1 sub _
a.cat B.CAT sub      | shelfmap renumber _
-                    | shelfmap renumber a.cat 1 _
-                    | shelfmap comment a.cat _
a.cat B.CAT sub      | shelfmap delete _
'
while IFS='|' read -r expected typed; do
    [ -n "${expected// /}" ] || continue
    read -r -a words <<<"$typed"
    typed="${words[*]}"
    [ "${words[-1]}" = "_" ] && words[-1]=""
    want="$(tr ' ' '\n' <<<"$expected" | sed '/^$/d;/^-$/d' | sort)"
    check "'$typed'" "$want" "$(offered "${words[@]}")"
done <<<"$cases"

[ "$failed" -eq 0 ] && echo "completion offers what shelfmap --help lists: $(echo $commands)"
exit "$failed"
