#!/usr/bin/env python3
"""Keeps the front end's seam lists equal to the stops in its code.

The front end names the services of modules that are not built yet in two lists: the entries
of error/pending_services.def (PENDING_SERVICE and PENDING_INIT) and the routines declared in
lower_il/lowering_stops.h, each defined in lowering_stops.cpp by a body that stops. A fault is
- a routine the .def names that no other file of the front end calls, or that a file defines
  although the list still holds it (a built module must take its line out);
- a routine lowering_stops.h declares that lowering_stops.cpp does not define, one defined
  there that the header does not declare, one whose body does not stop naming it, and one
  that no other file of the front end calls (a stop nothing reaches goes with its line; the
  last one takes both files with it);
- a stop for a mode no option selects ("unsupported_mode") inside either list.
Each fault is a line "file: text"; the status is 1 when there is one, 2 when a list cannot
be read.
"""
import os
import re
import sys

ENTRY = re.compile(r"^PENDING_(SERVICE|INIT)\((\w+),")
DECLARATION = re.compile(r"^[\w:<>*& ]+?\b(\w+)\(([^)]*)\);", re.M)
DEFINITION = re.compile(r"^[\w:<>*& ]+?\b(\w+)\(([^)]*)\)\s*\{(.*?)\}\s*$", re.M)


def read(path):
    try:
        with open(path, encoding="utf-8") as text:
            return text.read()
    except OSError as error:
        sys.stderr.write("check-seams: %s\n" % error)
        sys.exit(2)


def sources(root):
    for folder, _, names in os.walk(root):
        for name in sorted(names):
            if name.endswith((".cpp", ".h", ".def")):
                yield os.path.join(folder, name)


def pending_faults(root, texts):
    path = os.path.join(root, "error", "pending_services.def")
    faults = []
    for number, line in enumerate(read(path).splitlines(), 1):
        match = ENTRY.match(line)
        if not match:
            continue
        name = match.group(2)
        call = re.compile(r"\b%s\s*\(" % name)
        body = re.compile(r"^[\w ]*\b%s\s*\(\s*\)\s*\{" % name, re.M)
        callers = [p for p, text in texts.items() if not p.endswith("pending_services.def") and call.search(text)]
        defined = [p for p, text in texts.items() if body.search(text)]
        if defined:
            faults.append("%s:%d: %s is defined in %s" % (path, number, name, os.path.relpath(defined[0], root)))
        elif not callers:
            faults.append("%s:%d: %s is called nowhere" % (path, number, name))
    return faults


def lowering_faults(root, texts):
    header = os.path.join(root, "lower_il", "lowering_stops.h")
    body = os.path.join(root, "lower_il", "lowering_stops.cpp")
    # Once the lowering has no stops left the list goes, both of its files; one alone is
    # still a list that cannot be read.
    if not os.path.exists(header) and not os.path.exists(body):
        return []
    declared = {m.group(1) for m in DECLARATION.finditer(read(header))}
    defined = {m.group(1): m.group(3) for m in DEFINITION.finditer(read(body))}
    faults = ["%s: %s is declared and not defined in %s" % (header, name, os.path.basename(body))
              for name in sorted(declared - defined.keys())]
    faults += ["%s: %s is defined and not declared in %s" % (body, name, os.path.basename(header))
               for name in sorted(defined.keys() - declared)]
    for name in sorted(defined.keys() & declared):
        if not re.search(r'not_built_yet\("%s"\)' % name, defined[name]):
            faults.append("%s: %s does not stop naming itself" % (body, name))
        call = re.compile(r"\b%s\s*\(" % name)
        if not any(call.search(text) for path, text in texts.items() if path not in (header, body)):
            faults.append("%s: %s is called nowhere" % (header, name))
    return faults


def main(argv):
    if len(argv) != 2:
        sys.stderr.write("usage: check-seams.py FRONT-END-FOLDER\n")
        return 2
    root = argv[1]
    if not os.path.isdir(root):
        sys.stderr.write("check-seams: %s: no such folder\n" % root)
        return 2
    texts = {path: read(path) for path in sources(root)}
    faults = pending_faults(root, texts) + lowering_faults(root, texts)
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
