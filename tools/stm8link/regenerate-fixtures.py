#!/usr/bin/env python3
"""Regenerates the linker's fixtures with outside tools, so that the tests themselves need
no peer:

  * tests/e2e/stm8link/Inputs/cross-check.asm and cross-check.ihx: the lines of CROSS_CHECK
    in this assembler's syntax, and the same lines in sdas syntax assembled by sdasstm8 at
    0x8000 and linked by sdldstm8 against a second module that defines L = 0x8040 and
    far = 0x12345. The test assembles the first file, links it with stm8link and compares
    the image with the second. The relative jumps of the linked image are checked against
    their targets here: with several of them in one area the outside linker has been seen
    to miss a target by two bytes, and such an image must not become a fixture.
  * tests/e2e/stm8link/Inputs/program.trace: the program Inputs/build-program.sh makes (its
    start-up and main assembled, its data, vector table and virtual registers hand-made,
    linked by stm8link; the tools from a build folder, default "build"), run on sstm8 to
    its BREAK: the registers before every instruction, then the RAM, in stm8trace's format
    (the recording is tools/sim/regenerate-fixtures.py's).

Review the diff before committing: regeneration can freeze a wrong answer.

Usage: tools/stm8link/regenerate-fixtures.py [--build DIR]
"""
import argparse
import importlib.util
import os
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
INPUTS = os.path.join(ROOT, "tests", "e2e", "stm8link", "Inputs")
L, FAR = 0x8040, 0x12345
# The outside assembler's line and the same line in this assembler's syntax.
CROSS_CHECK = [
    ("jrne L", "JRNE L"),
    ("call L", "CALL L"),
    ("callf far", "CALLF far"),
    ("jra L", "JRA L"),
    ("ldw x,#L", "LDW X,#L"),
    ("ld a,#<L", "LD A,#LOW L"),
    ("ld a,#>L", "LD A,#HIGH L"),
    (".dw L+4", "DC16 L+4"),
    ("ldf a,far", "LDF A,far"),
]


def run(args, **kwargs):
    return subprocess.run(args, check=True, capture_output=True, encoding="latin-1", **kwargs)


def sim_recorder():
    """tools/sim/regenerate-fixtures.py, whose sstm8 recording the run fixture shares."""
    spec = importlib.util.spec_from_file_location("sim_fixtures", os.path.join(ROOT, "tools", "sim", "regenerate-fixtures.py"))
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


def read_ihx(text):
    image = {}
    upper = 0
    for record in text.split():
        count, address, kind = int(record[1:3], 16), int(record[3:7], 16), record[7:9]
        data = bytes.fromhex(record[9:9 + 2 * count])
        if kind == "04":
            upper = int.from_bytes(data, "big") << 16
        elif kind == "00":
            for k, b in enumerate(data):
                image[upper + address + k] = b
    return image


def cross_check():
    code = "\t.module code\n\t.globl L, far\n\t.area CODE (ABS)\n\t.org 0x8000\n"
    code += "".join("\t%s\n" % sdas for sdas, _ in CROSS_CHECK)
    symbols = "\t.module syms\n\t.globl L, far\nL == 0x%x\nfar == 0x%x\n" % (L, FAR)
    with tempfile.TemporaryDirectory() as work:
        for name, text in (("code", code), ("syms", symbols)):
            with open(os.path.join(work, name + ".s"), "w") as f:
                f.write(text)
            run(["sdasstm8", "-o", name + ".s"], cwd=work)
        run(["sdldstm8", "-i", "linked.ihx", "code.rel", "syms.rel"], cwd=work)
        ihx = open(os.path.join(work, "linked.ihx")).read()
    image = read_ihx(ihx)
    check_relative_jumps(image)
    with open(os.path.join(INPUTS, "cross-check.asm"), "w") as f:
        f.write("".join("\t%s\n" % ours for _, ours in CROSS_CHECK))
    with open(os.path.join(INPUTS, "cross-check.ihx"), "w") as f:
        f.write(ihx)
    print("cross-check.ihx: %d bytes" % len(image))


def check_relative_jumps(image):
    """Walks the image instruction by instruction (the lengths are those of CROSS_CHECK's
    encodings) and checks that every relative jump reaches L."""
    lengths = {"jrne": 2, "call": 3, "callf": 4, "jra": 2, "ldw": 3, "ld": 2, ".dw": 2, "ldf": 4}
    address = 0x8000
    for sdas, _ in CROSS_CHECK:
        mnemonic = sdas.split()[0]
        if mnemonic in ("jra", "jrne"):
            displacement = image[address + 1] - (256 if image[address + 1] > 127 else 0)
            if address + 2 + displacement != L:
                sys.exit("regenerate-fixtures: '%s' at 0x%x reaches 0x%x, not L" % (sdas, address, address + 2 + displacement))
        address += lengths[mnemonic]


def startup_trace(build):
    sim = sim_recorder()
    with tempfile.TemporaryDirectory() as work:
        tools = dict(os.environ, PATH=os.path.join(os.path.abspath(build), "bin") + os.pathsep + os.environ["PATH"])
        run(["sh", os.path.join(INPUTS, "build-program.sh"), work], env=tools)
        ihx = os.path.join(work, "program.hex")
        steps = 4096
        lines = sim.record(ihx, work, steps)
        if lines is None:
            sys.exit("regenerate-fixtures: the program reaches no BREAK within %d steps" % steps)
    with open(os.path.join(INPUTS, "program.trace"), "w") as f:
        f.write("\n".join(lines) + "\n")
    print("program.trace: %d lines" % len(lines))


def main():
    parser = argparse.ArgumentParser(description="Regenerates the linker's fixtures.")
    parser.add_argument("--build", default=os.path.join(ROOT, "build"), help="the build folder with stm8link")
    args = parser.parse_args()
    cross_check()
    startup_trace(args.build)


if __name__ == "__main__":
    main()
