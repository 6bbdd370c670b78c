#!/usr/bin/env python3
"""Bytes of switch dispatch code: for a corpus of switch statements (dense and sparse; 8, 16 and
32 bits; signed and unsigned), the bytes of the code (short branches) and table of the generator
our size judge chooses (`emitprobe --switch ... --model small`) beside the dispatch bytes of `sdcc -mstm8
--opt-code-size` for the same switch written as C (from the function's start to the first case
body, which loads its return value, its jump table included), when sdcc is found.

The two sides do not count quite the same thing: sdcc's function loads its argument itself where
our figure starts with the value in A, X or ?l0, and our lookup tables call a library routine
whose own bytes are not counted. The figures say how large the dispatch of each is, not which
compiler is better at the whole function."""
import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile

CORPUS = [
    ("8-bit, 3 consecutive", 8, False, [1, 2, 3]),
    ("8-bit, 8 dense from 0", 8, False, list(range(8))),
    ("8-bit, 12 sparse", 8, False, [3, 9, 20, 50, 70, 100, 120, 140, 160, 180, 200, 220]),
    ("8-bit signed, -3 to 2", 8, True, [-3, -2, -1, 0, 1, 2]),
    ("16-bit, 2 cases", 16, False, [5, 7]),
    ("16-bit, 16 dense from 0", 16, False, list(range(16))),
    ("16-bit, 12 sparse", 16, False, [1, 100, 200, 300, 400, 500, 600, 700, 800, 900, 1000, 1100]),
    ("16-bit signed, sparse", 16, True, [-1000, -10, 0, 10, 1000]),
    ("32-bit, 3 consecutive", 32, False, [1, 2, 3]),
    ("32-bit, 4 sparse", 32, False, [1, 1000, 100000, 10000000]),
    ("32-bit signed, -1 to 1", 32, True, [-1, 0, 1]),
]
C_TYPES = {(8, False): "unsigned char", (8, True): "signed char", (16, False): "unsigned int",
           (16, True): "int", (32, False): "unsigned long", (32, True): "long"}
CHOSEN = re.compile(r"^chosen: kind (\d) (signed|unsigned)$")
INSTRUCTION = re.compile(r"^  (\d+), ")
TABLE = re.compile(r"^table of (\d+) bytes$")
# A listing line: the address in columns 7-12, the source line number and text from column 38.
LST_LINE = re.compile(r"^ {6}([0-9A-F]{6}).{25}\s*\d+\s(.*)$")
# The first instruction of a case body: its return value into A (0, the default's, by CLR).
BODY = re.compile(r"^(ld\s+a, #0x[0-9a-f]+|clr\s+a)$")


def ours(emitprobe, bits, signed, values):
    mask = (1 << bits) - 1
    listed = sorted(v & mask for v in values)
    command = [emitprobe, "--switch", str(bits), ",".join(str(v) for v in listed), "--model", "small"]
    if signed:
        command.append("--signed")
    run = subprocess.run(command, capture_output=True, text=True)
    if run.returncode != 0:
        sys.exit("%s failed: %s" % (" ".join(command), run.stderr))
    kind = None
    size = 0
    for line in run.stdout.splitlines():
        match = CHOSEN.match(line)
        if match:
            kind = int(match.group(1))
        match = INSTRUCTION.match(line) or TABLE.match(line)
        if match and kind is not None:
            size += int(match.group(1))
    return size, kind


def peer(sdcc, bits, signed, values, directory):
    c_type = C_TYPES[(bits, signed)]
    cases = " ".join("case %d: return %d;" % (v, i + 1) for i, v in enumerate(values))
    source = os.path.join(directory, "f.c")
    with open(source, "w") as out:
        out.write("unsigned char f(%s x) { switch (x) { %s default: return 0; } }\n" % (c_type, cases))
    run = subprocess.run([sdcc, "-mstm8", "--opt-code-size", "-c", source, "-o", os.path.join(directory, "f.rel")],
                         capture_output=True, text=True, cwd=directory)
    if run.returncode != 0:
        return None
    start = None
    with open(os.path.join(directory, "f.lst")) as listing:
        lines = listing.read().splitlines()
    for index, line in enumerate(lines):
        match = LST_LINE.match(line)
        if not match:
            continue
        address, text = int(match.group(1), 16), match.group(2)
        if text.startswith("_f:"):
            start = address
        elif start is not None and re.match(r"^\d+\$:", text):
            following = next((LST_LINE.match(l).group(2) for l in lines[index + 1:] if LST_LINE.match(l)), "")
            if BODY.match(following.strip()):
                return address - start
    return None


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--emitprobe", default=os.path.join("build", "bin", "emitprobe"))
    parser.add_argument("--sdcc", default=shutil.which("sdcc"))
    args = parser.parse_args()
    print("%-26s %6s %5s %6s" % ("switch", "ours", "kind", "sdcc"))
    with tempfile.TemporaryDirectory() as directory:
        for name, bits, signed, values in CORPUS:
            size, kind = ours(args.emitprobe, bits, signed, values)
            theirs = peer(args.sdcc, bits, signed, values, directory) if args.sdcc else None
            print("%-26s %6d %5d %6s" % (name, size, kind, "-" if theirs is None else theirs))


if __name__ == "__main__":
    main()
