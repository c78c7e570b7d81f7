# What `shelfmap --help` lists, for the tests that hold the man page and the completion to it.
# Sourced; $tool is the shelfmap program.

# The commands of the "Commands:" block, one a line, sorted.
help_commands() {
    "$tool" --help | sed -n '/^Commands:/,/^$/p' | sed -n 's/^  \([a-z][a-z-]*\) .*/\1/p' | sort
}

# The long options a text names, one a line, sorted.
long_options() {
    grep -o -- '--[a-z][a-z-]*' | sort -u
}

# The options `shelfmap COMMAND --help` lists.
help_options() {
    "$tool" "$1" --help | long_options
}

# The options of the tool itself, those of the "Options:" block of `shelfmap --help`.
help_tool_options() {
    "$tool" --help | sed -n '/^Options:/,/^$/p' | long_options
}
