#!/usr/bin/env python3
"""Bytes of small arithmetic functions: for a table of one-function C sources (byte, word and long
arithmetic, compares, shifts and float), the size of the function `f` that kvcstm8 compiles (the
ELF symbol's size, small code model) beside the size of the CODE area that `sdcc -mstm8
--opt-code-size` makes for the same source, when sdcc is found. A function kvcstm8 cannot
compile yet shows the message it stops with.

The two sides do not pass arguments alike: ours arrive in registers and virtual registers,
sdcc's mostly on the stack, and the library routines either side calls are not counted. The
figures compare the code each compiler emits for the function, not whole programs."""
import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile

FUNCTIONS = [
    ("byte sum", "unsigned char f(unsigned char a, unsigned char b) { return a + b; }"),
    ("byte and constant", "unsigned char f(unsigned char a) { return a & 0x5A; }"),
    ("byte shift by 3", "unsigned char f(unsigned char a) { return a << 3; }"),
    ("byte shift by count", "unsigned char f(unsigned char a, unsigned char n) { return a >> n; }"),
    ("byte product widened", "unsigned int f(unsigned char a, unsigned char b) { return (unsigned int)a * b; }"),
    ("signed byte quotient", "int f(signed char a, signed char b) { return a / b; }"),
    ("signed byte remainder", "signed char f(signed char a, signed char b) { return a % b; }"),
    ("word sum", "int f(int a, int b) { return a + b; }"),
    ("word plus 1", "int f(int a) { return a + 1; }"),
    ("word and constant", "unsigned int f(unsigned int a) { return a & 0x1234; }"),
    ("word product", "int f(int a, int b) { return a * b; }"),
    ("word quotient", "unsigned int f(unsigned int a, unsigned int b) { return a / b; }"),
    ("word shift by 5", "unsigned int f(unsigned int a) { return a >> 5; }"),
    ("word signed shift by count", "int f(int a, unsigned char n) { return a >> n; }"),
    ("word narrowed to a byte", "unsigned char f(unsigned int a) { return (unsigned char)a; }"),
    ("word compare", "int f(int a, int b) { if (a < b) return 1; return 2; }"),
    ("long sum", "unsigned long f(unsigned long a, unsigned long b) { return a + b; }"),
    ("long plus 1", "unsigned long f(unsigned long a) { return a + 1; }"),
    ("long product", "unsigned long f(unsigned long a, unsigned long b) { return a * b; }"),
    ("long quotient by 10", "unsigned long f(unsigned long a) { return a / 10; }"),
    ("long remainder", "long f(long a, long b) { return a % b; }"),
    ("long xor", "unsigned long f(unsigned long a, unsigned long b) { return a ^ b; }"),
    ("long shift by 5", "unsigned long f(unsigned long a) { return a << 5; }"),
    ("long shift by count", "long f(long a, unsigned char n) { return a >> n; }"),
    ("long from word", "unsigned long f(unsigned int a) { return a; }"),
    ("float sum", "float f(float a, float b) { return a + b; }"),
    ("float minus constant", "float f(float a) { return a - 2.5f; }"),
    ("float product", "float f(float a, float b) { return a * b; }"),
    ("float negation", "float f(float a) { return -a; }"),
    ("float to int", "int f(float a) { return a; }"),
    ("int to float", "float f(int a) { return a; }"),
    ("float compare", "int f(float a, float b) { if (a < b) return 1; return 2; }"),
]
SYMBOL = re.compile(r"^\s*\d+:\s+[0-9a-f]+\s+(\d+)\s+FUNC\s+GLOBAL\s+\w+\s+\d+\s+f$")
CODE_AREA = re.compile(r"^A CODE size ([0-9A-Fa-f]+) ")


def ours(kvcstm8, readelf, source, work):
    path = os.path.join(work, "ours.c")
    with open(path, "w") as out:
        out.write(source + "\n")
    obj = os.path.join(work, "ours.o")
    run = subprocess.run([kvcstm8, "--code_model=small", path, "-o", obj], capture_output=True, text=True)
    if run.returncode != 0:
        text = " ".join((run.stdout + run.stderr).split())
        found = re.search(r"(Internal error: .*?)(Fatal error|$)", text)
        return None, (found.group(1) if found else "status %d" % run.returncode)
    symbols = subprocess.run([readelf, "-s", obj], capture_output=True, text=True, check=True).stdout
    for line in symbols.splitlines():
        match = SYMBOL.match(line)
        if match:
            return int(match.group(1)), ""
    return None, "no symbol f"


def peer(sdcc, source, work):
    path = os.path.join(work, "peer.c")
    with open(path, "w") as out:
        out.write(source + "\n")
    run = subprocess.run([sdcc, "-mstm8", "--opt-code-size", "-c", path, "-o", os.path.join(work, "peer.rel")],
                         capture_output=True, text=True, cwd=work)
    if run.returncode != 0:
        return None
    with open(os.path.join(work, "peer.rel")) as rel:
        for line in rel:
            match = CODE_AREA.match(line)
            if match:
                return int(match.group(1), 16)
    return None


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--build", default="build", help="the build tree holding bin/kvcstm8")
    args = parser.parse_args()
    kvcstm8 = os.path.join(args.build, "bin", "kvcstm8")
    if not os.access(kvcstm8, os.X_OK):
        sys.exit("no kvcstm8 in %s/bin: build it first" % args.build)
    readelf = shutil.which("llvm-readelf") or shutil.which("llvm-readelf-14")
    if not readelf:
        sys.exit("llvm-readelf is needed to read the function's size")
    sdcc = shutil.which("sdcc")
    print("%-28s %6s %6s  %s" % ("function", "ours", "sdcc", "" if sdcc else "(sdcc not found)"))
    total_ours = total_peer = 0
    with tempfile.TemporaryDirectory() as work:
        for name, source in FUNCTIONS:
            size, stop = ours(kvcstm8, readelf, source, work)
            other = peer(sdcc, source, work) if sdcc else None
            if size is not None and other is not None:
                total_ours += size
                total_peer += other
            print("%-28s %6s %6s  %s" % (name, "-" if size is None else size, "-" if other is None else other, stop))
    if total_peer:
        print("%-28s %6d %6d  (functions both compile: %.2fx)" % ("total", total_ours, total_peer,
                                                                 total_ours / total_peer))


if __name__ == "__main__":
    main()
