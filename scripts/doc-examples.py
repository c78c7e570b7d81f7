#!/usr/bin/env python3
"""Runs the example commands of the documentation with the built shelfmap and writes what they
print under them, so that no example can show output the program no longer gives.

    doc-examples.py SHELFMAP --write    rewrite the examples in place
    doc-examples.py SHELFMAP --check    exit 1, with a diff, when an example is out of date

An example is a fenced block between two comment lines holding "example-output: begin" and
"example-output: end" (<!-- ... --> in Markdown, "; ..." in scdoc). In the block, a line
"$ COMMAND" is run with bash and every other line is its output, replaced on each run. The
commands of one document run in order in one fresh folder, so a later example sees the catalog an
earlier one made. There, ~ is a fresh home folder, /media/$USER/STICK and ~/Backups/laptop are
two small trees of files made below (long and UTF-8 names, an archive, fixed dates and sizes),
and the settings are the defaults (a fresh SHELFMAP_HOME, the C.UTF-8 locale, UTC).
"""
import difflib
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile

DOCUMENTS = ["README.md", "docs/command-line.md", "packaging/man/shelfmap.1.scd"]
BEGIN = "example-output: begin"
END = "example-output: end"
USER = "me"

# (path below the tree, size in bytes, modification time in UTC)
STICK = [
    ("README.md", 1234, "2024-03-05 10:15:00"),
    ("Photos/2019/Beach Day.jpeg", 245760, "2019-07-14 16:02:10"),
    ("Photos/2019/beach-sunset.jpeg", 198432, "2019-07-14 20:41:36"),
    ("Photos/2019/IMG_0042.JPG", 2871123, "2019-07-15 09:12:00"),
    ("Documents/Übersicht 2024.txt", 5120, "2024-01-08 08:30:00"),
    ("Documents/tax-return-2023.pdf", 88211, "2024-04-30 18:05:12"),
    ("Documents/Invoices/invoice-0042.pdf", 40960, "2023-11-02 11:00:00"),
]
LAPTOP = [
    ("notes/todo.txt", 412, "2021-02-01 07:45:00"),
    ("notes/meeting-2021-02-03.md", 2210, "2021-02-03 15:00:00"),
    ("projects/website/index.html", 7340, "2020-10-10 12:00:00"),
]
# A ZIP archive on the stick: its members and their dates.
ARCHIVE = ("Backups/dotfiles.zip", [
    ("bashrc", 3771, "2022-06-01 22:10:00"),
    ("config/init.vim", 910, "2022-05-28 19:20:00"),
])


def make_tree(root, files, stamp="2024-05-01 12:00:00"):
    for relative, size, when in files:
        path = root / relative
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_bytes(bytes((i * 31 + size) % 251 for i in range(size)))
        subprocess.run(["touch", "-d", when, str(path)], check=True)
    for folder in sorted((p for p in root.rglob("*") if p.is_dir()), reverse=True):
        subprocess.run(["touch", "-d", stamp, str(folder)], check=True)


def make_archive(root, relative, members):
    staging = root.parent / ("staging-" + root.name)
    make_tree(staging, members)
    target = root / relative
    target.parent.mkdir(parents=True, exist_ok=True)
    subprocess.run(["zip", "-X", "-q", "-r", str(target)] + [m[0] for m in members],
                   cwd=staging, check=True)
    shutil.rmtree(staging)
    subprocess.run(["touch", "-d", "2022-06-02 08:00:00", str(target)], check=True)


def make_world(work):
    home = work / "home"
    stick = work / "media" / USER / "STICK"
    laptop = home / "Backups" / "laptop"
    home.mkdir(parents=True)
    (work / "settings").mkdir()
    make_tree(stick, STICK)
    make_archive(stick, *ARCHIVE)
    subprocess.run(["touch", "-d", "2024-05-01 12:00:00", str(stick / "Backups")], check=True)
    make_tree(laptop, LAPTOP)
    return home


def run(command, work, home, shelfmap):
    real = command.replace("/media/", str(work / "media") + "/")
    env = {
        "PATH": str(pathlib.Path(shelfmap).parent) + ":/usr/bin:/bin",
        "HOME": str(home),
        "USER": USER,
        "SHELFMAP_HOME": str(work / "settings"),
        "LC_ALL": "C.UTF-8",
        "TZ": "UTC",
        "QT_QPA_PLATFORM": "offscreen",
    }
    done = subprocess.run(["bash", "-c", real], cwd=home, env=env, stdout=subprocess.PIPE,
                          stderr=subprocess.STDOUT, check=False)
    text = done.stdout.decode("utf-8", "replace")
    text = text.replace(str(work / "media"), "/media").replace(str(home), "~")
    return text.splitlines()


def render(lines, shelfmap):
    """The document's lines with every example's output made anew."""
    out = []
    inside = fenced = False
    with tempfile.TemporaryDirectory(prefix="shelfmap-examples-") as folder:
        work = pathlib.Path(folder)
        home = make_world(work)
        for line in lines:
            if BEGIN in line:
                inside, fenced = True, False
                out.append(line)
            elif END in line:
                inside = False
                out.append(line)
            elif not inside:
                out.append(line)
            elif line.startswith("```"):
                fenced = not fenced
                out.append(line)
            elif fenced and line.startswith("$ "):
                out.append(line)
                out.extend(run(line[2:], work, home, shelfmap))
            elif not fenced:
                out.append(line)
            # any other line inside the fence is old output: dropped
    return out


def main(argv):
    if len(argv) != 3 or argv[2] not in ("--write", "--check"):
        sys.exit(__doc__)
    shelfmap = os.path.abspath(argv[1])
    top = pathlib.Path(__file__).resolve().parent.parent
    stale = 0
    for name in DOCUMENTS:
        path = top / name
        old = path.read_text(encoding="utf-8").splitlines()
        if not any(BEGIN in line for line in old):
            print(f"{name}: no examples")
            stale = 1
            continue
        new = render(old, shelfmap)
        if new == old:
            continue
        if argv[2] == "--write":
            path.write_text("\n".join(new) + "\n", encoding="utf-8")
            print(f"{name}: examples rewritten")
        else:
            stale = 1
            sys.stdout.writelines(difflib.unified_diff(
                [l + "\n" for l in old], [l + "\n" for l in new], name, name + " (as run now)"))
    if stale and argv[2] == "--check":
        print("The examples above are out of date: run scripts/doc-examples.py build/shelfmap --write")
    return stale


if __name__ == "__main__":
    sys.exit(main(sys.argv))
