#!/usr/bin/env python3
"""Checks the trace list's source lines against the line table llvm-dwarfdump gives.

Reads the output of trace-mixed.cmd (the stop, the trace list in mixed mode, "cycles: ...",
then a find of the addresses FROM-TO), the committed `llvm-dwarfdump --debug-line` rows of
the program and its source file. A row at an address where a statement starts (the first
is_stmt row of that address) is preceded by exactly that statement's source line; any other
row by none. The find lists exactly the rows whose addresses lie in the range, in order, each
once per line it has in the list (its source and label lines with its own)."""
import re
import sys

ROW = re.compile(r"^(\d+)\t(\d+)\t([0-9A-F]{6})  ")


def statements(path):
    first = {}
    with open(path) as table:
        for line in table:
            fields = line.split()
            if len(fields) < 7 or "end_sequence" in fields or "is_stmt" not in fields:
                continue
            first.setdefault(int(fields[0], 16), int(fields[1]))
    return first


def main():
    output, table, source, low, high = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4], 16), int(sys.argv[5], 16)
    lines = open(source).read().split("\n")
    starts = statements(table)
    text = open(output).read().split("\n")
    marker = next(i for i, line in enumerate(text) if line.startswith("cycles: "))
    rows = []
    shown = []
    before = 0
    for line in text[:marker]:
        row = ROW.match(line)
        if row:
            rows.append((int(row.group(1)), int(row.group(3), 16), before + 1))
            before = 0
            address = rows[-1][1]
            wanted = [lines[starts[address] - 1]] if address in starts else []
            if shown != wanted:
                sys.exit(f"row {row.group(1)} at {address:06X}: source lines {shown}, the line table gives {wanted}")
            shown = []
        elif line.startswith("\t\t"):
            before += 1
            # Grey, or dark red after a gap.
            if line.endswith(("\t{969696}", "\t{960000}")):
                shown.append(line[2:-len("\t{969696}")])
    if not rows:
        sys.exit("no rows")
    found = [int(ROW.match(line).group(1)) for line in text[marker + 1:] if ROW.match(line)]
    wanted = [number for number, address, count in rows if low <= address <= high for _ in range(count)]
    if found != wanted:
        sys.exit(f"the find lists rows {found}, the range holds {wanted}")
    print(f"mixed: {len(rows)} rows, {sum(1 for _, a, _ in rows if a in starts)} with their statement, "
          f"{len(found)} found")


main()
