#!/usr/bin/env python3
"""Checks the host's view of the trace against the peer simulator's record of the run.

Reads the output of trace-view.cmd: the stop, "cycles: N", the trace list, "cycles: N"
again, then the function-trace list. The trace list's row lines (those with a row number)
must be one per recorded PC before the closing BREAK, in order, numbered from 0, and the
last one's cycle cell the counter at the stop. The function-trace lines must be the calls
and returns the rows' instructions make: the row after a call opens a level, a return
closes one and the row after it resumes the caller; the indentation is the depth above
the shallowest line.

With --emulator the rows are the emulator's: the code text first, then the record number
(from 1), and no cycle cell (its trace counts time, not cycles)."""
import sys

CALLS = {"call", "callr", "callf"}
RETURNS = {"ret", "retf", "iret"}


def recorded_pcs(path):
    pcs = []
    with open(path) as trace:
        for line in trace:
            if line.startswith("ram "):
                break
            if line.strip():
                pcs.append(int(line.split()[0], 16))
    return pcs


def main():
    emulator = "--emulator" in sys.argv[1:]
    output, fixture = [argument for argument in sys.argv[1:] if argument != "--emulator"]
    text_cell, number_cell, first_number = (0, 1, 1) if emulator else (2, 0, 0)
    parts = [[]]
    cycles = []
    with open(output) as text:
        for line in text:
            line = line.rstrip("\n")
            if line.startswith("cycles: "):
                cycles.append(int(line.split()[1].rstrip(",")))
                parts.append([])
            else:
                parts[-1].append(line)
    if len(parts) != 3:
        sys.exit("expected the stop, the trace and the function trace")
    rows = []
    for line in parts[1]:
        cells = line.split("\t")
        if len(cells) > number_cell and cells[number_cell].isdigit():
            rows.append(cells)
    pcs = recorded_pcs(fixture)[:-1]
    numbers = [int(cells[number_cell]) for cells in rows]
    if numbers != list(range(first_number, first_number + len(rows))):
        sys.exit(f"row numbers are not {first_number}.. in order")
    addresses = [int(cells[text_cell].split()[0], 16) for cells in rows]
    if addresses != pcs:
        first = next((i for i, (a, b) in enumerate(zip(addresses, pcs)) if a != b), min(len(addresses), len(pcs)))
        sys.exit(f"rows differ from the recorded PCs at row {first} ({len(addresses)} rows, {len(pcs)} PCs)")
    if not emulator and int(rows[-1][1]) != cycles[0]:
        sys.exit(f"last row at cycle {rows[-1][1]}, the stop at {cycles[0]}")
    expected = []
    depth = 0
    pending_call = pending_return = False
    for index, cells in enumerate(rows):
        if pending_call:
            depth += 1
            expected.append((index, depth))
            pending_call = False
        if pending_return:
            expected.append((index, depth))
            pending_return = False
        mnemonic = cells[text_cell].split()[1].lower()
        if mnemonic in CALLS:
            pending_call = True
        elif mnemonic in RETURNS:
            depth -= 1
            pending_return = True
    base = min((d for _, d in expected), default=0)
    shown = []
    for line in parts[2]:
        cells = line.split("\t")
        label = cells[text_cell]
        shown.append((int(cells[number_cell]) - first_number, len(label) - len(label.lstrip(" "))))
    wanted = [(row, d - base) for row, d in expected]
    if shown != wanted:
        first = next((i for i, (a, b) in enumerate(zip(shown, wanted)) if a != b), min(len(shown), len(wanted)))
        sys.exit(f"call line {first} differs: {shown[first:first + 3]} against {wanted[first:first + 3]}")
    print(f"trace: {len(rows)} rows, {len(shown)} call lines")


main()
