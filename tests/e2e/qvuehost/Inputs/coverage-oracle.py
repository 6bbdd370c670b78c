#!/usr/bin/env python3
"""Checks the host's code coverage against the peer simulator's record of the run.

    coverage-oracle.py [--starts] OUTPUT FIXTURE.trace FIXTURE.ihx

OUTPUT holds the "coverage: FIRST-LAST" lines of the host's "coverage" command. They must be
the recorded PCs before the closing BREAK (which stops the run before it executes), each
widened by the length of its instruction in the program's bytes, merged into ranges. The
lengths come from the instruction set's encoding below, not from the debugger. With
--starts only the first byte of each executed instruction counts (a target that marks
instruction starts, as the emulator's coverage does)."""
import sys


def read_hex(path):
    memory = {}
    base = 0
    with open(path) as text:
        for line in text:
            line = line.strip()
            if not line.startswith(":"):
                continue
            record = bytes.fromhex(line[1:])
            count, address, kind = record[0], record[1] << 8 | record[2], record[3]
            data = record[4:4 + count]
            if kind == 0:
                for i, byte in enumerate(data):
                    memory[base + address + i] = byte
            elif kind == 4:
                base = (data[0] << 8 | data[1]) << 16
            elif kind == 2:
                base = (data[0] << 8 | data[1]) << 4
    return memory


# Lengths of the unprefixed opcodes by high nibble, with the exceptions of each row.
ROW_LENGTH = {0x0: 2, 0x1: 2, 0x2: 2, 0x3: 2, 0x4: 1, 0x5: 1, 0x6: 2, 0x7: 1,
              0x8: 1, 0x9: 1, 0xA: 2, 0xB: 2, 0xC: 3, 0xD: 3, 0xE: 2, 0xF: 1}
EXCEPTIONS = {0x01: 1, 0x02: 1, 0x1C: 3, 0x1D: 3, 0x31: 3, 0x32: 3, 0x35: 4, 0x3B: 3,
              0x45: 3, 0x4B: 2, 0x52: 2, 0x55: 5, 0x5B: 2, 0x61: 1, 0x62: 1, 0x65: 1,
              0x7B: 2, 0x82: 4, 0x8D: 4, 0xA3: 3, 0xA7: 4, 0xAC: 4, 0xAE: 3, 0xAF: 4,
              0xBC: 4, 0xBD: 4}


def plain_length(opcode):
    return EXCEPTIONS.get(opcode, ROW_LENGTH[opcode >> 4])


def instruction_length(memory, pc):
    first = memory[pc]
    if first == 0x72:
        row = memory[pc + 1] >> 4
        return {0x0: 5, 0x1: 4, 0x8: 2, 0xF: 3}.get(row, 4)
    if first in (0x91, 0x92):
        return 3
    if first == 0x90:
        second = memory[pc + 1]
        return 4 if second >> 4 == 0x1 else plain_length(second) + 1
    return plain_length(first)


def main():
    arguments = sys.argv[1:]
    starts = arguments[:1] == ["--starts"]
    output, trace, image = arguments[1:] if starts else arguments
    pcs = []
    with open(trace) as text:
        for line in text:
            if line.startswith("ram "):
                break
            if line.strip():
                pcs.append(int(line.split()[0], 16))
    memory = read_hex(image)
    if memory.get(pcs[-1]) != 0x8B:
        sys.exit(f"the recorded run does not end at a BREAK ({pcs[-1]:06X})")
    executed = set()
    for pc in pcs[:-1]:
        executed.update(range(pc, pc + (1 if starts else instruction_length(memory, pc))))
    expected = []
    for address in sorted(executed):
        if expected and expected[-1][1] + 1 == address:
            expected[-1][1] = address
        else:
            expected.append([address, address])
    shown = []
    with open(output) as text:
        for line in text:
            if line.startswith("coverage: ") and "-" in line:
                first, last = line.split()[1].split("-")
                shown.append([int(first, 16), int(last, 16)])
    if shown != expected:
        first = next((i for i, (a, b) in enumerate(zip(shown, expected)) if a != b), min(len(shown), len(expected)))
        sys.exit(f"range {first} differs: {shown[first:first + 2]} against {expected[first:first + 2]}")
    print(f"coverage: {len(shown)} ranges, {len(executed)} bytes")


main()
