#!/usr/bin/env python3
"""Writes the elfscript script of an object with line information, as a compiler's would
be: a code section of NOPs, a DWARF 2 line table for it (one sequence, the rows given), and
a compilation unit whose .debug_info refers to its abbreviations, its line table and its
code through relocations (R_STM8_DIR32, REL), against the sections themselves.

Usage: line-object.py NAME SIZE OFFSET:LINE... > NAME.script   (the source file is NAME.c)
"""
import sys

DIR32 = 1


def uleb(value):
    out = []
    while True:
        byte = value & 0x7F
        value >>= 7
        out.append(byte | (0x80 if value else 0))
        if not value:
            return out


def sleb(value):
    out = []
    while True:
        byte = value & 0x7F
        value >>= 7
        done = (value == 0 and not byte & 0x40) or (value == -1 and byte & 0x40)
        out.append(byte | (0 if done else 0x80))
        if done:
            return out


def data(items):
    return "data " + " ".join(items)


def main():
    name, size = sys.argv[1], int(sys.argv[2])
    rows = [tuple(int(x) for x in row.split(":")) for row in sys.argv[3:]]
    source = name + ".c"
    header = [1, 1, 0xFB, 14, 13] + [0, 1, 1, 1, 1, 0, 0, 0, 1, 0, 0, 1] + [0]
    header += list(source.encode()) + [0, 0, 0, 0, 0]
    program = []  # byte values, with "address" standing for the relocated set_address operand
    line = 1
    address = 0
    for offset, row_line in rows:
        if not program:
            program += [0, 5, 2, "address"]
        elif offset != address:
            program += [2] + uleb(offset - address)
        if row_line != line:
            program += [3] + sleb(row_line - line)
        program.append(1)
        address, line = offset, row_line
    program += [2] + uleb(size - address) + [0, 1, 1]
    program_size = sum(4 if b == "address" else 1 for b in program)
    unit = 2 + 4 + len(header) + program_size

    out = ["object name=%s" % source,
           "part 1 .near_func.text size=%d alloc exec" % size,
           "part 2 .debug_line", "part 3 .debug_abbrev", "part 4 .debug_info",
           "begin 1", "label %s_code loc:1:0 public kind=1 size=%d" % (name, size),
           data(["8:0x9D"] * size),
           "begin 2",
           data(["32:%d" % unit, "16:2", "32:%d" % len(header)] + ["8:%d" % b for b in header])]
    items = []
    for b in program:
        items.append("rel=%d,4,loc:1:0 32:0" % DIR32 if b == "address" else "8:%d" % b)
    out.append(data(items))
    # One abbreviation: a compilation unit with a name, its line table and its code range.
    out += ["begin 3", data(["8:%d" % b for b in [1, 0x11, 0, 0x03, 0x08, 0x10, 0x06, 0x11, 0x01, 0x12, 0x01, 0, 0, 0]])]
    info = ["8:1"] + ["8:%d" % b for b in source.encode()] + ["8:0"]
    info += ["rel=%d,4,loc:2:0 32:0" % DIR32, "rel=%d,4,loc:1:0 32:0" % DIR32, "rel=%d,4,loc:1:%d 32:0" % (DIR32, size)]
    info_size = 2 + 4 + 1 + 1 + len(source) + 1 + 12
    out += ["begin 4", data(["32:%d" % info_size, "16:2", "rel=%d,4,loc:3:0 32:0" % DIR32, "8:4"] + info)]
    out.append("write %s.o" % name)
    print("\n".join(out))


if __name__ == "__main__":
    main()
