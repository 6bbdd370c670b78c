#!/usr/bin/env python3
"""The branch-span oracle: for each seed, a module of T8 code of 2 to 6 functions in 1 to 3
segments with a few hundred branches and calls whose distances straddle the short reach
(-128..127 from a branch's end) and whose functions jump into and call one another, written
by llscript through the module steps into an ELF object. Checked here, by brute force over the
final layout llscript prints:
- every branch and call reaches its destination at its final span, and one whose
  destination lies outside its group is at its longest span;
- in a module without alignment padding no branch is longer than needed: at its short span
  the same distance is out of reach. Each function goes through the per-function clean-up
  first, as the compiler's functions do; the spans are chosen before the module steps drop
  unreachable code, so a group whose code they still shrink is left out of this check;
- llvm-readelf shows each code segment as a section of the size of its groups;
- a second run gives the same object.
The built-in assembler assembles every line at its final offset in the output generator's
size check; llscript fails when it reports anything.

usage: branch-oracle.py FIRST-LAST WORKDIR   (seeds FIRST to LAST)
"""
import filecmp
import os
import random
import re
import subprocess
import sys

CONDITIONS = ["EQ", "NE", "C", "NC", "MI", "PL", "SGE", "SLT", "UGT", "ULE"]
FILLERS = [("NOP", 1), ("INC A", 1), ("LD A, #5", 2), ("ADD A, #1", 2), ("LDW X, #300", 3)]
SHORT_REACH_FORWARD = 127
SHORT_REACH_BACK = -128


def make_module(seed):
    rng = random.Random(seed)
    aligned = rng.random() < 0.25
    segments = ["CODE%d" % i for i in range(rng.randint(1, 3))]
    names = ["f%d" % i for i in range(rng.randint(2, 6))]
    if rng.random() < 0.5:
        names[0] = "main"
    home = {name: rng.choice(segments) for name in names}
    lines = ["segment %s %d" % (segment, 2 if aligned and index == 0 else 1)
             for index, segment in enumerate(segments)]
    for name in names:
        lines.append("function %s %s" % (name, home[name]))
        labels = ["%s_l%d" % (name, i) for i in range(rng.randint(3, 8))]
        # Each label stands after a stretch of code whose branches name any label of the
        # function, so that distances run from a few bytes to a few hundred.
        for label in labels:
            for _ in range(rng.randint(6, 24)):
                pick = rng.random()
                if pick < 0.45:
                    lines.append("  %s" % rng.choice(FILLERS)[0])
                elif pick < 0.70:
                    lines.append("  JR%s %s" % (rng.choice(CONDITIONS), rng.choice(labels)))
                elif pick < 0.80:
                    lines.append("  %s %s" % (rng.choice(["JRA", "JP"]), rng.choice(labels)))
                elif pick < 0.92:
                    # Calls and jumps to functions are made long, as a selection that does not
                    # know the distance makes them: the sizing shortens them in their group.
                    lines.append("  CALL %s" % rng.choice(names))
                else:
                    lines.append("  JP %s @1" % rng.choice(names))
            if aligned and rng.random() < 0.3:
                lines.append("  label %s align 2" % label)
            else:
                lines.append("  label %s" % label)
        lines.append("  RET")
        lines.append("end")
    lines.append("done")
    lines.append("pass process")
    lines.append("print")
    lines.append("module print")
    return "\n".join(lines) + "\n", aligned, home, segments


NODE = re.compile(r"^\s*\d+ (\w+)\s+(.*?)\s+@(-?\d+) size (\d+)(?: spans (\d+)\.\.(\d+))?")
GRAPH = re.compile(r"^function (\S+) kind \d+ segment (\S+) nodes \d+ start (-?\d+) end (-?\d+)")


def code_counts(text):
    """The code nodes of each function as "print" shows them before the module steps."""
    counts, name = {}, None
    for line in text.splitlines():
        if line.startswith("group "):
            break
        graph = GRAPH.match(line)
        if graph:
            name = graph.group(1)
            counts[name] = 0
        node = NODE.match(line)
        if node and name and node.group(1) == "code":
            counts[name] += 1
    return counts


def read_layout(text):
    """The groups as llscript prints them: per group its graphs with their nodes."""
    groups = []
    for line in text.splitlines():
        if line.startswith("group "):
            groups.append({"segment": line.split()[1], "graphs": []})
            continue
        graph = GRAPH.match(line)
        if graph and groups:
            groups[-1]["graphs"].append({"name": graph.group(1), "start": int(graph.group(3)),
                                         "end": int(graph.group(4)), "nodes": []})
            continue
        node = NODE.match(line)
        if node and groups:
            groups[-1]["graphs"][-1]["nodes"].append(node.groups())
    return groups


def out_of_short_reach(distance, span):
    if distance > 0:
        return distance > SHORT_REACH_FORWARD
    return distance - span < SHORT_REACH_BACK


def check(seed, layout, aligned, cleaned):
    failures = []
    for group in layout:
        whole = all(sum(1 for node in graph["nodes"] if node[0] == "code") == cleaned.get(graph["name"])
                    for graph in group["graphs"])
        places = {}
        for graph in group["graphs"]:
            places[graph["name"]] = graph["start"]
            for kind, text, position, _, _, _ in graph["nodes"]:
                if kind == "label":
                    places[text.split()[0]] = int(position)
        for graph in group["graphs"]:
            for kind, text, position, size, shortest, longest in graph["nodes"]:
                if kind != "code" or shortest is None:
                    continue
                mnemonic, target = text.split()[0], text.split()[-1]
                at, span, longest = int(position), int(size), int(longest)
                where = "seed %d: %s %s at %d span %d" % (seed, graph["name"], text, at, span)
                if target not in places:
                    if span != longest:
                        failures.append(where + ": leaves its group short")
                    continue
                destination = places[target]
                distance = destination - (at + span) if at < destination else destination - at
                if span == 2 and out_of_short_reach(distance, span):
                    failures.append(where + ": out of reach (%d)" % distance)
                if span != 2 and not aligned and whole and not out_of_short_reach(distance, 2):
                    failures.append(where + ": longer than needed (%d)" % distance)
    return failures


def section_sizes(readelf, path):
    output = subprocess.run([readelf, "-S", "-W", path], check=True, capture_output=True, text=True).stdout
    sizes = {}
    for line in output.splitlines():
        fields = line.replace("[ ", "[").split()
        if len(fields) > 6 and fields[0].startswith("[") and fields[2] == "PROGBITS":
            sizes[fields[1]] = int(fields[5], 16)
    return sizes


def run_seed(seed, workdir):
    script, aligned, home, segments = make_module(seed)
    path = os.path.join(workdir, "module%d.ll" % seed)
    with open(path, "w") as file:
        file.write(script)
    objects = [os.path.join(workdir, "module%d.%s.o" % (seed, run)) for run in ("a", "b")]
    printed = None
    for obj in objects:
        result = subprocess.run(["llscript", "--object", obj, path], capture_output=True, text=True)
        if result.returncode != 0:
            return ["seed %d: llscript exits %d: %s" % (seed, result.returncode, result.stderr.strip())]
        printed = printed or result.stdout
    failures = check(seed, read_layout(printed), aligned, code_counts(printed))
    if not filecmp.cmp(objects[0], objects[1], shallow=False):
        failures.append("seed %d: two runs give different objects" % seed)
    expected = {}
    for group in read_layout(printed):
        expected[group["segment"]] = expected.get(group["segment"], 0) + group["graphs"][-1]["end"]
    sizes = section_sizes("llvm-readelf", objects[0])
    for segment, size in expected.items():
        if sizes.get(segment) != size and not aligned:
            failures.append("seed %d: section %s is %s bytes, its groups %d" % (seed, segment, sizes.get(segment), size))
    return failures


def main():
    first, last = (int(part) for part in sys.argv[1].split("-"))
    workdir = sys.argv[2]
    os.makedirs(workdir, exist_ok=True)
    failures = []
    branches = 0
    for seed in range(first, last + 1):
        failures += run_seed(seed, workdir)
        with open(os.path.join(workdir, "module%d.ll" % seed)) as file:
            branches += sum(1 for line in file if re.match(r"\s+(J|CALL)", line))
    for failure in failures:
        print(failure)
    print("%d seeds, %d branches and calls, %d failures" % (last - first + 1, branches, len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
