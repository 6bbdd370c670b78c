#!/usr/bin/env python3
"""What a start-up test program leaves at its stop, as lines that do not depend on where the
program lies: A, X and SP, then the bytes of `seen` (10), `order` (4) and `ramfunc` (3).

  startup_values.py qvuehost OUTPUT      from the output of the program's .cmd file
  startup_values.py sstm8 HEX MAP        runs the image on sstm8; the committed fixtures
                                         startup-sstm8-small.txt and -large.txt are this
                                         mode's output for the small-1 and large-1 programs
                                         of startup-program.sh
"""
import re
import subprocess
import sys
import tempfile

SIZES = (("seen", 10), ("order", 4), ("ramfunc", 3))


def fail(text):
    sys.stderr.write("startup_values.py: " + text + "\n")
    sys.exit(1)


def print_values(a, x, sp, dumps):
    print("A=%02X X=%04X SP=%04X" % (a, x, sp))
    for (name, _), data in zip(SIZES, dumps):
        print(name + " " + " ".join("%02X" % b for b in data))


def from_qvuehost(path):
    lines = open(path).read().splitlines()
    try:
        head = next(i for i, line in enumerate(lines) if line.split()[:2] == ["PC", "A"])
    except StopIteration:
        fail("no register line in " + path)
    fields = lines[head + 1].split()
    dumps = [[int(b, 16) for b in line.split(":", 1)[1].split()] for line in lines[head + 2:head + 5]]
    if len(dumps) != 3:
        fail("fewer than three memory lines in " + path)
    print_values(int(fields[1], 16), int(fields[2], 16), int(fields[4], 16), dumps)


def from_sstm8(hex_path, map_path):
    symbols = {}
    for line in open(map_path):
        parts = line.split()
        if len(parts) >= 4 and parts[2] == "global":
            symbols[parts[3]] = int(parts[0], 16)
    commands = ['load "%s"' % hex_path, "step 5000", "info registers"]
    for name, size in SIZES:
        if name not in symbols:
            fail("no symbol %s in %s" % (name, map_path))
        commands.append("dch 0x%x 0x%x" % (symbols[name], symbols[name] + size - 1))
    with tempfile.NamedTemporaryFile("w", suffix=".cmd") as script:
        script.write("\n".join(commands + ["quit"]) + "\n")
        script.flush()
        out = subprocess.run(["sstm8", "-t", "STM8S", "-b", "-C", script.name], capture_output=True, text=True,
                             timeout=120).stdout
    registers = {k: int(v, 16) for k, v in re.findall(r"\b(A|X|SP)= 0x([0-9a-fA-F]+)", out)}
    if set(registers) != {"A", "X", "SP"}:
        fail("no registers in the sstm8 output")
    dump_lines = re.findall(r"^0x[0-9a-fA-F]+((?: [0-9a-fA-F]{2})+)", out, re.M)
    data = [int(b, 16) for line in dump_lines for b in line.split()]
    dumps, at = [], 0
    for _, size in SIZES:
        dumps.append(data[at:at + size])
        at += size
    if at != len(data):
        fail("%d dumped bytes, expected %d" % (len(data), at))
    print_values(registers["A"], registers["X"], registers["SP"], dumps)


if len(sys.argv) == 3 and sys.argv[1] == "qvuehost":
    from_qvuehost(sys.argv[2])
elif len(sys.argv) == 4 and sys.argv[1] == "sstm8":
    from_sstm8(sys.argv[2], sys.argv[3])
else:
    fail("usage: startup_values.py qvuehost OUTPUT | sstm8 HEX MAP")
