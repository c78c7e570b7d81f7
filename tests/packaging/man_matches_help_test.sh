#!/usr/bin/env bash
# The man page of shelfmap (its scdoc source, from which the page is made) names the commands
# `shelfmap --help` lists, each in a subsection of COMMANDS, and there exactly the options that
# `shelfmap COMMAND --help` lists.
#   man_matches_help_test.sh SHELFMAP PAGE.1.scd
set -euo pipefail
tool="$1"
page="$2"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/help_lists.sh"
SHELFMAP_HOME="$(mktemp -d)"
export SHELFMAP_HOME
trap 'rm -rf "$SHELFMAP_HOME"' EXIT

man_commands() {
    sed -n '/^# COMMANDS/,/^# [A-Z]/p' "$page" | sed -n 's/^## \([a-z][a-z-]*\).*/\1/p' | sort
}

# The lines of the subsection "## COMMAND ...", up to the next heading.
man_section() {
    awk -v command="$1" '/^#/ { inside = ($1 == "##" && $2 == command) } inside' "$page"
}

failed=0
commands="$(help_commands)"
if [ -z "$commands" ]; then
    echo "shelfmap --help lists no commands"
    exit 1
fi
if ! diff <(echo "$commands") <(man_commands) >/dev/null; then
    echo "commands differ (< shelfmap --help, > man page):"
    diff <(echo "$commands") <(man_commands) || true
    failed=1
fi
# The tool's own options, in the section OPTIONS.
man_tool_options() {
    sed -n '/^# OPTIONS/,/^# [A-Z]/p' "$page" | long_options
}
if ! diff <(help_tool_options) <(man_tool_options) >/dev/null; then
    echo "the tool's own options differ (< shelfmap --help, > man page OPTIONS):"
    diff <(help_tool_options) <(man_tool_options) || true
    failed=1
fi
for command in $commands; do
    if ! diff <(help_options "$command") <(man_section "$command" | long_options) >/dev/null; then
        echo "options of '$command' differ (< shelfmap $command --help, > man page):"
        diff <(help_options "$command") <(man_section "$command" | long_options) || true
        failed=1
    fi
done
[ "$failed" -eq 0 ] && echo "man page and help agree on: $(echo $commands)"
exit "$failed"
