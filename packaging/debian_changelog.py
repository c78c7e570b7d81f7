#!/usr/bin/env python3
"""Writes the Debian changelog of the package from CHANGELOG.md.

    debian_changelog.py CHANGELOG.md PACKAGE VERSION-REVISION "NAME <ADDRESS>" OUTPUT

Each release of CHANGELOG.md ("## VERSION — YYYY-MM-DD" and its "- " items) becomes one entry,
newest first, its items wrapped to Debian's 80 columns. The newest release must be the version
being packaged, so that the package never claims changes it does not hold. OUTPUT is written
gzip-compressed with no name or time in the gzip header, as Debian keeps its changelogs.
"""
import datetime
import gzip
import re
import sys
import textwrap

HEADING = re.compile(r"^## (?P<version>[0-9][0-9A-Za-z.+~]*) — (?P<date>\d{4}-\d{2}-\d{2})$")


def releases(lines):
    """Yields (version, date, items) of each release, items as single lines of text."""
    current = None
    for line in lines:
        line = line.rstrip("\n")
        match = HEADING.match(line)
        if match:
            if current:
                yield current
            current = (match["version"], datetime.date.fromisoformat(match["date"]), [])
        elif current is None or line.startswith("#"):
            continue
        elif line.startswith("- "):
            current[2].append(line[2:].strip())
        elif line.startswith("  ") and current[2]:
            current[2][-1] += " " + line.strip()
    if current:
        yield current


def entry(package, version, date, items, maintainer):
    stamp = datetime.datetime.combine(date, datetime.time(12, 0), datetime.timezone.utc)
    body = items or ["Release " + version + "."]
    text = [f"{package} ({version}) unstable; urgency=medium", ""]
    for item in body:
        text += textwrap.wrap(item.replace("`", ""), width=80, initial_indent="  * ",
                              subsequent_indent="    ", break_on_hyphens=False)
    text += ["", f" -- {maintainer}  {stamp.strftime('%a, %d %b %Y %H:%M:%S +0000')}", ""]
    return "\n".join(text)


def main(argv):
    if len(argv) != 6:
        sys.exit(__doc__)
    source, package, full_version, maintainer, output = argv[1:]
    upstream, _, revision = full_version.partition("-")
    with open(source, encoding="utf-8") as changelog:
        found = list(releases(changelog))
    if not found:
        sys.exit(f"{source}: no release heading '## VERSION — YYYY-MM-DD'")
    if found[0][0] != upstream:
        sys.exit(f"{source}: the newest release is {found[0][0]}, the package is {upstream}")
    suffix = "-" + revision if revision else ""
    text = "\n".join(entry(package, version + suffix, date, items, maintainer)
                     for version, date, items in found)
    with open(output, "wb") as raw, gzip.GzipFile(filename="", mode="wb", compresslevel=9,
                                                 fileobj=raw, mtime=0) as packed:
        packed.write(text.encode("utf-8"))


if __name__ == "__main__":
    main(sys.argv)
