#!/usr/bin/env python3
"""Checks the trace expressions' columns of the trace list on the program that calls bump()
five times (x at 0x0001, calls at 0x0002).

Reads the trace list's row lines (those with a row number): row, cycles, the code text,
then one cell per expression: x, calls and one that names nothing. A row's values are
taken after its instruction, so x must be the number of "inc 0x0001" rows up to and
including the row, calls the number of "ldw 0x0002,x" rows likewise, and the third cell
"--" throughout."""
import sys


def main(path):
    rows = 0
    x = calls = 0
    with open(path) as output:
        for line in output:
            cells = line.rstrip("\n").split("\t")
            if not cells[0].isdigit():
                continue
            text = cells[2].split(None, 1)[1] if len(cells[2].split(None, 1)) > 1 else ""
            x += text == "inc 0x0001"
            calls += text == "ldw 0x0002,x"
            got = cells[3:6]
            if got != [str(x), str(calls), "--"]:
                sys.exit("row %s (%s): x, calls, nosuch are %s, not %s" % (cells[0], text, got, [x, calls, "--"]))
            rows += 1
    print("trace expressions: %d rows agree, x %d, calls %d" % (rows, x, calls))


if __name__ == "__main__":
    main(sys.argv[1])
