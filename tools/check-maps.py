#!/usr/bin/env python3
"""Checks a folder map (a README's tables of folders) against the tree, both ways.

    check-maps.py README...

A table whose header has a column "folder" (or "folder in `base/`") maps folders: each row
names its folder in backticks, relative to the README's folder (or to the base), and the
file-name prefixes of that folder in the column "prefix". Faults, one line each, status 1:
- a row naming a folder that does not exist, unless the row says "(not built yet)";
- a row naming a folder that exists although the row says "(not built yet)";
- a prefix no file of the row's folder begins with;
- a folder below the README's folder, at any depth, that no row names.
Status 2 for an unreadable README.
"""

import os
import re
import sys

NOT_BUILT = "(not built yet)"
TICKED = re.compile(r"`([^`]+)`")
BASE = re.compile(r"folder in `([^`]+)`")
SKIPPED = {"__pycache__"}


def cells(line):
    return [cell.strip() for cell in line.strip().strip("|").split("|")]


def tables(text):
    """Yields (line number, header cells, row cells) of every table row."""
    lines = text.splitlines()
    number = 0
    while number < len(lines):
        line = lines[number]
        below = lines[number + 1] if number + 1 < len(lines) else ""
        if line.lstrip().startswith("|") and re.match(r"^\s*\|[\s|:-]+\|\s*$", below):
            header = cells(line)
            number += 2
            while number < len(lines) and lines[number].lstrip().startswith("|"):
                yield number + 1, header, cells(lines[number])
                number += 1
        else:
            number += 1


def folders_below(top):
    """Every folder below `top`, as paths relative to `top`."""
    found = []
    work = [""]
    while work:
        relative = work.pop()
        path = os.path.join(top, relative)
        for name in os.listdir(path):
            if name.startswith(".") or name in SKIPPED or not os.path.isdir(os.path.join(path, name)):
                continue
            child = os.path.join(relative, name) if relative else name
            found.append(child)
            work.append(child)
    return sorted(found)


def has_prefix(folder, prefix):
    return any(name.startswith(prefix) and os.path.isfile(os.path.join(folder, name))
               for name in os.listdir(folder))


def check(readme):
    with open(readme, encoding="utf-8") as f:
        text = f.read()
    home = os.path.dirname(os.path.abspath(readme))
    shown = os.path.relpath(readme)
    named, faults = set(), []
    for number, header, row in tables(text):
        folder_column = next((i for i, h in enumerate(header) if h == "folder" or BASE.match(h)), None)
        if folder_column is None or folder_column >= len(row):
            continue
        base_match = BASE.match(header[folder_column])
        base = os.path.normpath(os.path.join(home, base_match.group(1))) if base_match else home
        prefix_column = header.index("prefix") if "prefix" in header else None
        not_built = NOT_BUILT in " ".join(row)
        for folder in TICKED.findall(row[folder_column]):
            path = os.path.normpath(os.path.join(base, folder))
            named.add(path)
            where = f"{shown}:{number}: `{folder}`"
            if not os.path.isdir(path):
                if not not_built:
                    faults.append(f"{where}: no such folder")
                continue
            if not_built:
                faults.append(f"{where}: the folder exists, the row says {NOT_BUILT}")
            if prefix_column is not None and prefix_column < len(row):
                for prefix in TICKED.findall(row[prefix_column]):
                    if not has_prefix(path, prefix):
                        faults.append(f"{where}: no file begins with {prefix}")
    expected = {os.path.join(home, folder) for folder in folders_below(home)}
    for path in sorted(expected - named):
        faults.append(f"{shown}: folder {os.path.relpath(path, home)}/ has no row")
    return faults


def main(argv):
    if len(argv) < 2:
        print(__doc__.strip().splitlines()[2].strip(), file=sys.stderr)
        return 2
    faults = []
    for readme in argv[1:]:
        try:
            faults += check(readme)
        except OSError as error:
            print(f"check-maps: {error}", file=sys.stderr)
            return 2
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
