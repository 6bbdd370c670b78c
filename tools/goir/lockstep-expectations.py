#!/usr/bin/env python3
"""Writes what the IR interpreter must leave in the result arrays of the simulator's lockstep
programs (tests/e2e/sim/Inputs/*.c): the final RAM that the committed sstm8 traces hold, cut
at the addresses and sizes that sdcc -mstm8 gives the programs' uninitialised global arrays.
The output has one line per array, "PROGRAM: goir-run: NAME = BYTES", as goirc --goir-run
--goir-print writes them; tests/e2e/goir/lockstep-run.test compares with it.

Usage: tools/goir/lockstep-expectations.py > tests/e2e/goir/Inputs/lockstep-results.txt
Review the diff before committing: regeneration can freeze a wrong answer."""
import os
import re
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
INPUTS = os.path.join(ROOT, "tests", "e2e", "sim", "Inputs")
PROGRAMS = ["arith16", "arith32", "pointers", "recursion", "switches"]

DS_LINE = re.compile(r"^_(\w+)::\s*\n\s*\.ds\s+(\d+)", re.M)
MAP_LINE = re.compile(r"^\s+([0-9A-F]{8})\s+_(\w+)\s", re.M)
RAM_LINE = re.compile(r"^ram ([0-9A-F]{4}):((?: [0-9A-F]{2})+)$", re.M)


def arrays(program, work):
    """(name, address, size) of the program's reserved globals, in source order."""
    source = os.path.join(INPUTS, program + ".c")
    first = open(source).readline()
    options = re.match(r"/\* sdcc-options: (.*?) \*/", first)
    subprocess.run(["sdcc", "-mstm8"] + (options.group(1).split() if options else []) + [source],
                   cwd=work, check=True, capture_output=True)
    reserved = DS_LINE.findall(open(os.path.join(work, program + ".asm")).read())
    addresses = {name: int(address, 16) for address, name in MAP_LINE.findall(open(os.path.join(work, program + ".map")).read())}
    return [(name, addresses[name], int(size)) for name, size in reserved]


def ram(program):
    memory = {}
    for address, data in RAM_LINE.findall(open(os.path.join(INPUTS, program + ".trace")).read()):
        for i, byte in enumerate(data.split()):
            memory[int(address, 16) + i] = byte
    return memory


def main():
    with tempfile.TemporaryDirectory() as work:
        for program in PROGRAMS:
            memory = ram(program)
            for name, address, size in arrays(program, work):
                values = " ".join(memory[address + i] for i in range(size))
                print("%s: goir-run: %s = %s" % (program, name, values))
    return 0


if __name__ == "__main__":
    sys.exit(main())
