#!/usr/bin/env python3
"""Checks the tree against its layer order (cmake/Layers.cmake): no source includes a header
of a higher layer, no target links a target of a higher layer, and no targets form a cycle.

    check-layers.py ROOT LAYERS TARGETS

LAYERS holds the layer order, one folder a line, lowest first; a file belongs to the layer of
the longest row that is a folder above it. TARGETS holds the build's targets, one a line:
name, source folder (relative to ROOT) and the targets it links or depends on, separated by
tabs, the dependencies by spaces. Prints one line per fault and exits with status 1 if there
is one, 2 for unreadable input.
"""

import os
import re
import sys

SOURCE_SUFFIXES = (".c", ".cpp", ".h", ".hpp", ".def", ".inc")
INCLUDE = re.compile(r'^[ \t]*#[ \t]*include[ \t]*"([^"]+)"', re.M)


def read_rows(path):
    with open(path, encoding="utf-8") as f:
        rows = [line.split("#", 1)[0].strip() for line in f]
    return [row.strip("/") for row in rows if row]


def layer_of(path, rows):
    """The index of the longest row that is `path` or a folder above it, or None."""
    best = None
    for index, row in enumerate(rows):
        if path == row or path.startswith(row + "/"):
            if best is None or len(row) > len(rows[best]):
                best = index
    return best


def source_files(root, rows):
    for row in rows:
        top = os.path.join(root, row)
        for folder, dirs, files in os.walk(top):
            dirs.sort()
            for name in sorted(files):
                if name.endswith(SOURCE_SUFFIXES):
                    yield os.path.relpath(os.path.join(folder, name), root)


def include_faults(root, rows):
    seen = set()
    for path in source_files(root, rows):
        if path in seen:
            continue
        seen.add(path)
        own = layer_of(path, rows)
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
            text = f.read()
        for match in INCLUDE.finditer(text):
            header = os.path.normpath(match.group(1))
            if "/" not in header or not os.path.isdir(os.path.join(root, os.path.dirname(header))):
                continue  # beside the includer
            used = layer_of(header, rows)
            if used is not None and own is not None and used > own:
                line = text.count("\n", 0, match.start()) + 1
                yield (f"{path}:{line}: includes {header}: {rows[own]} is below {rows[used]}")


def read_targets(path):
    targets = {}
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if not line:
                continue
            fields = line.split("\t")
            if len(fields) != 3:
                raise ValueError(f"{path}:{number}: expected name, folder and dependencies")
            name, folder, deps = fields
            targets[name] = (folder.strip("/"), deps.split())
    return targets


def link_faults(targets, rows):
    for name in sorted(targets):
        folder, deps = targets[name]
        own = layer_of(folder, rows)
        for dep in deps:
            if dep not in targets:
                continue  # outside the project (system libraries)
            used = layer_of(targets[dep][0], rows)
            if used is not None and own is not None and used > own:
                yield (f"target {name} ({folder}) links {dep} ({targets[dep][0]}): "
                       f"{rows[own]} is below {rows[used]}")


def cycles(targets):
    """The strongly connected components of more than one target (Tarjan's, iterative)."""
    graph = {name: sorted(d for d in deps if d in targets) for name, (_, deps) in targets.items()}
    index, low, on_stack, stack, found = {}, {}, set(), [], []
    counter = 0
    for start in sorted(graph):
        if start in index:
            continue
        index[start] = low[start] = counter
        counter += 1
        stack.append(start)
        on_stack.add(start)
        work = [(start, iter(graph[start]))]
        while work:
            node, successors = work[-1]
            for succ in successors:
                if succ not in index:
                    index[succ] = low[succ] = counter
                    counter += 1
                    stack.append(succ)
                    on_stack.add(succ)
                    work.append((succ, iter(graph[succ])))
                    break
                if succ in on_stack:
                    low[node] = min(low[node], index[succ])
            else:
                work.pop()
                if work:
                    parent = work[-1][0]
                    low[parent] = min(low[parent], low[node])
                if low[node] == index[node]:
                    component = []
                    while True:
                        member = stack.pop()
                        on_stack.discard(member)
                        component.append(member)
                        if member == node:
                            break
                    if len(component) > 1:
                        found.append(sorted(component))
    return sorted(found)


def row_faults(root, rows):
    """Rows that name no folder, and folders beside a row's folder that no row covers."""
    for row in rows:
        if not os.path.isdir(os.path.join(root, row)):
            yield f"layer row {row}: no such folder"
    parents = sorted({row.rsplit("/", 1)[0] for row in rows if "/" in row})
    for parent in parents:
        for name in sorted(os.listdir(os.path.join(root, parent))):
            folder = f"{parent}/{name}"
            if os.path.isdir(os.path.join(root, folder)) and layer_of(folder, rows) is None:
                yield f"folder {folder}: no layer row"


def main(argv):
    if len(argv) != 4:
        print(__doc__.strip().splitlines()[2].strip(), file=sys.stderr)
        return 2
    root, layers, target_file = argv[1:]
    try:
        rows = read_rows(layers)
        targets = read_targets(target_file)
    except (OSError, ValueError) as error:
        print(f"check-layers: {error}", file=sys.stderr)
        return 2
    faults = list(row_faults(root, rows))
    faults += include_faults(root, rows)
    faults += link_faults(targets, rows)
    faults += [f"targets in a cycle: {' '.join(c)}" for c in cycles(targets)]
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
