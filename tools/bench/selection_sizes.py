#!/usr/bin/env python3
"""Bytes of small C functions of loads, stores, calls and branches: for each function of the
table, the size of its code compiled by kvcstm8 (the function symbol's size in the object, small
code model) beside the size of the code area that `sdcc -mstm8 --opt-code-size` makes of the same
source, when sdcc is found. A function our compiler does not compile yet shows the stop it met.

Both sides count the function's own bytes only: library routines that either calls are not
counted, so a copy by a library routine looks smaller than an inline one of the same work."""
import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile

# (name, C source defining the function f and what it uses). Globals are not named a, b, x or
# y: our assembler line takes such a name for the register.
CORPUS = [
    ("byte constant to a global", "unsigned char g;\nvoid f(void) { g = 5; }\n"),
    ("word global to global", "int src, dst;\nvoid f(void) { dst = src; }\n"),
    ("long global to global", "long src, dst;\nvoid f(void) { dst = src; }\n"),
    ("long constant to a global", "long dst;\nvoid f(void) { dst = 0x12345678; }\n"),
    ("byte through a pointer", "unsigned char f(unsigned char *p) { return *p; }\n"),
    ("word stored through a pointer", "void f(int *p, int v) { *p = v; }\n"),
    ("sum of two parameters", "int f(int p, int q) { return p + q; }\n"),
    ("byte at a pointer plus 3", "char f(char *p) { return p[3]; }\n"),
    ("byte array element", "unsigned char t[100];\nunsigned char f(unsigned char i) { return t[i]; }\n"),
    ("word array element", "unsigned int t[50];\nunsigned int f(unsigned char i) { return t[i]; }\n"),
    ("byte stored in an array", "unsigned char t[100];\nvoid f(unsigned char i, unsigned char v) { t[i] = v; }\n"),
    ("word field through a pointer", "struct s { char a, b; int c, d; };\nint f(struct s *p) { return p->d; }\n"),
    ("word field of an array element", "struct s { int c, d; } t[10];\nint f(unsigned char i) { return t[i].d; }\n"),
    ("byte field of a volatile structure", "struct r { unsigned char c, d; };\nvolatile struct r *io;\n"
     "void f(unsigned char v) { io->c = v; }\n"),
    ("call with two constants", "int h(int, int);\nint f(void) { return h(1, 2); }\n"),
    ("call passing a global long", "long h(long);\nlong g;\nlong f(void) { return h(g); }\n"),
    ("long kept in a frame slot", "void h(long *);\nlong f(long v) { long t = v; h(&t); return t; }\n"),
    ("40-byte structure copy", "struct s { unsigned char b[40]; } src, dst;\nvoid f(void) { dst = src; }\n"),
    ("300-byte structure copy", "struct s { unsigned char b[300]; } src, dst;\nvoid f(void) { dst = src; }\n"),
    ("branch on a bit of a global", "unsigned char g;\nint f(void) { if (g & 4) return 1; return 2; }\n"),
    ("branch on a byte compare", "unsigned char g;\nint f(void) { if (g == 3) return 1; return 2; }\n"),
    ("branch on a port bit", "#define PORT (*(volatile unsigned char *)0x5000)\n"
     "int f(void) { if (PORT & 0x08) return 1; return 2; }\n"),
    ("port bit set", "#define PORT (*(volatile unsigned char *)0x5000)\nvoid f(void) { PORT |= 0x08; }\n"),
    ("port bit cleared", "#define PORT (*(volatile unsigned char *)0x5000)\nvoid f(void) { PORT &= ~0x08; }\n"),
    ("one bit of a global as a value", "unsigned char g;\nint f(void) { return (g >> 3) & 1; }\n"),
    ("bit of a global compared with it", "unsigned char g;\nint f(void) { return (g & 0x08) == 0x08; }\n"),
    ("3-bit field of a global written", "unsigned char g;\nvoid f(unsigned char v) { g = (g & 0xC7) | ((v & 7) << 3); }\n"),
    ("bit-field member set", "struct s { unsigned char a : 3, b : 1; } g;\nvoid f(void) { g.b = 1; }\n"),
    ("one bit of a global from a value",
     "unsigned char g;\nvoid f(unsigned char v) { g = (g & ~0x08) | ((v & 1) << 3); }\n"),
    ("top bit of a global from a value", "unsigned char g;\nvoid f(unsigned char v) { g = (g & 0x7F) | (v & 0x80); }\n"),
    ("one bit of a port from a value", "#define PORT (*(volatile unsigned char *)0x5000)\n"
     "void f(unsigned char v) { PORT = (PORT & ~0x08) | ((v & 1) << 3); }\n"),
]
FUNC = re.compile(r"^\s*\d+:\s+[0-9a-f]+\s+(\d+)\s+FUNC\s+\S+\s+\S+\s+\S+\s+f$")
CODE_AREA = re.compile(r"^A CODE size ([0-9A-Fa-f]+) ")
STOP = re.compile(r"(Internal error: .*|Error\[.*)")


def ours(kvcstm8, readelf, directory, index, source):
    c = os.path.join(directory, "ours%d.c" % index)
    obj = os.path.join(directory, "ours%d.o" % index)
    with open(c, "w") as out:
        out.write(source)
    run = subprocess.run([kvcstm8, "--code_model=small", c, "-o", obj], capture_output=True, text=True)
    if run.returncode != 0 or not os.path.exists(obj):
        text = (run.stdout + run.stderr).replace("\n          ", " ")
        stop = STOP.search(text)
        return None, stop.group(1).strip() if stop else "exit %d" % run.returncode
    symbols = subprocess.run([readelf, "-s", obj], capture_output=True, text=True).stdout
    for line in symbols.splitlines():
        match = FUNC.match(line)
        if match:
            return int(match.group(1)), ""
    return None, "no symbol f in the object"


def peer(sdcc, directory, index, source):
    c = os.path.join(directory, "peer%d.c" % index)
    with open(c, "w") as out:
        out.write(source)
    run = subprocess.run([sdcc, "-mstm8", "--opt-code-size", "-c", c, "-o", os.path.join(directory, "")],
                         capture_output=True, text=True, cwd=directory)
    rel = os.path.join(directory, "peer%d.rel" % index)
    if run.returncode != 0 or not os.path.exists(rel):
        return None
    with open(rel) as text:
        for line in text:
            match = CODE_AREA.match(line)
            if match:
                return int(match.group(1), 16)
    return None


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--bin", default=os.path.join(os.path.dirname(__file__), "..", "..", "build", "bin"),
                        help="the directory holding kvcstm8")
    args = parser.parse_args()
    kvcstm8 = os.path.join(args.bin, "kvcstm8")
    if not os.path.exists(kvcstm8):
        sys.exit("no kvcstm8 in %s" % args.bin)
    readelf = shutil.which("llvm-readelf")
    if not readelf:
        sys.exit("llvm-readelf is needed to read the function's size")
    sdcc = shutil.which("sdcc")
    rows = []
    with tempfile.TemporaryDirectory() as directory:
        for index, (name, source) in enumerate(CORPUS):
            size, stop = ours(kvcstm8, readelf, directory, index, source)
            rows.append((name, size, stop, peer(sdcc, directory, index, source) if sdcc else None))
    print("| function | ours, bytes | sdcc --opt-code-size, bytes |")
    print("|---|---|---|")
    for name, size, stop, theirs in rows:
        mine = str(size) if size is not None else "does not compile yet: " + stop
        print("| %s | %s | %s |" % (name, mine, theirs if theirs is not None else "-"))
    if not sdcc:
        print("(sdcc not found: its column is empty)")


if __name__ == "__main__":
    main()
