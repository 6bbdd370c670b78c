#!/usr/bin/env python3
"""Prints the code bytes of each C++ support routine in each runtime library of a build tree,
read from the archives: per member its code sections' total, then each routine in it (a
global entry, a file-local function, the compiler's unnamed code blocks together; names at
one address as one routine, under the first). Members without code (type information, the
heap's bounds) are left out; the libraries of the small data model hold no C++ support.
Usage: tools/rt-sizes.py BUILD_DIR"""
import collections
import os
import re
import subprocess
import sys
import tempfile

LIBRARIES = ["small", "medium", "large", "small_large", "medium_large", "large_large"]


def support_members(folder):
    """The members of the C++ support: those made from cxx/, the call of the exit entries and
    abort."""
    members = set()
    for line in open(os.path.join(folder, "manifest.txt")):
        member, rest = line.split(" ", 1)
        if "/cxx/" in rest or "startup/exitcall.s" in rest or "startup/abort.s" in rest:
            members.add(os.path.basename(member))
    return members


def readelf(option, path):
    return subprocess.run(["readelf", option, path], capture_output=True, text=True, check=True).stdout.splitlines()


def routines(path):
    """({routine: code bytes}, code bytes of the member) of one object."""
    sections = {}
    for line in readelf("-SW", path):
        m = re.match(r"\s*\[\s*(\d+)\]\s+\S+\s+\S+\s+\S+\s+\S+\s+([0-9a-f]+)\s+\S+\s+(\S*)\s", line)
        if m and "X" in m.group(3):
            sections[m.group(1)] = int(m.group(2), 16)
    symbols = collections.defaultdict(list)
    for line in readelf("-sW", path):
        f = line.split()
        if len(f) < 8 or not f[0].endswith(":") or f[6] not in sections or f[3] in ("SECTION", "FILE") or "$$" in f[7]:
            continue
        name = f[7]
        if name.startswith("."):
            name = "(unnamed code blocks)"
        elif f[4] != "GLOBAL":
            name = "(static) " + name
        symbols[f[6]].append((int(f[1], 16), int(f[2]), name))
    sizes = collections.Counter()
    for section, found in symbols.items():
        at = {}
        for value, size, name in found:
            names, known = at.get(value, (set(), 0))
            at[value] = (names | {name}, max(known, size))
        values = sorted(at)
        for i, value in enumerate(values):
            names, size = at[value]
            end = values[i + 1] if i + 1 < len(values) else sections[section]
            first, *aliases = sorted(names)
            sizes[first + (" (+%d aliases)" % len(aliases) if aliases else "")] += size or end - value
    return sizes, sum(sections.values())


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    folder = os.path.join(sys.argv[1], "runtime", "stm8")
    members = support_members(folder)
    table = collections.defaultdict(dict)
    totals = collections.defaultdict(dict)
    with tempfile.TemporaryDirectory() as scratch:
        for library in LIBRARIES:
            out = os.path.join(scratch, library)
            os.makedirs(out)
            subprocess.run(["ar", "x", os.path.abspath(os.path.join(folder, "kvrt_%s.a" % library))], cwd=out, check=True)
            for member in sorted(set(os.listdir(out)) & members):
                sizes, total = routines(os.path.join(out, member))
                totals[member][library] = total
                for name, size in sizes.items():
                    table[member, name][library] = size
    row = lambda label, values: print(label.ljust(38) + "".join(str(values.get(l, "-")).rjust(13) for l in LIBRARIES))
    row("member, routine", {l: l for l in LIBRARIES})
    for member in sorted(m for m in totals if any(totals[m].values())):
        row(member + " (all code)", totals[member])
        for (owner, name), sizes in sorted(table.items()):
            if owner == member:
                row("  " + name, sizes)


if __name__ == "__main__":
    main()
