"""Checks a flat profiling log ("Trace (flat)") against the independent simulator's recorded
PC sequence: each function's count is the number of recorded PCs inside its range, and
"<No function>" counts the rest. The recorded sequence ends with the instruction the run
stopped at, which did not execute, and shows a vector's INT as a step of its own, where
the simulator goes to the handler at once: neither is counted. The ranges come as
NAME=START-END (hexadecimal, END exclusive), as the program's listing gives them.

Usage: flat-oracle.py LOG TRACE IHX NAME=START-END...
Prints "flat: N rows agree" or each disagreement, and exits 1 on any.
"""
import sys

sys.dont_write_bytecode = True  # nothing written beside the fixtures
from hex_image import image  # noqa: E402

INT = 0x82


def expected(trace, memory, ranges):
    pcs = [int(line.split()[0], 16) for line in open(trace) if not line.startswith("ram")][:-1]
    counts = {name: 0 for name in ranges}
    counts["<No function>"] = 0
    for pc in pcs:
        if memory.get(pc) == INT:
            continue
        owner = next((name for name, (start, end) in ranges.items() if start <= pc < end), "<No function>")
        counts[owner] += 1
    return counts


def shown(log):
    rows = {}
    for line in open(log).read().split("\n")[3:]:
        cells = line.split("\t")
        if len(cells) > 2:
            rows[cells[0]] = (int(cells[1]), int(cells[2]))
    return rows


def main():
    log, trace, ihx = sys.argv[1:4]
    ranges = {}
    for argument in sys.argv[4:]:
        name, span = argument.split("=")
        start, end = span.split("-")
        ranges[name] = (int(start, 16), int(end, 16))
    want = expected(trace, image(ihx), ranges)
    have = shown(log)
    faults = []
    for name, count in want.items():
        calls, flat = have.get(name, (None, None))
        if flat != count or calls != 0:
            faults.append(f"{name}: {count} PCs recorded, the log shows {flat} (calls {calls})")
    if have.get("<Idle>", (0, 0))[1] != 0:
        faults.append("<Idle> counted")
    for fault in faults:
        print(fault)
    if faults:
        sys.exit(1)
    print(f"flat: {len(want)} rows agree, {sum(want.values())} instructions")


main()
