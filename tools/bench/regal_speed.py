#!/usr/bin/env python3
"""Register allocator speed on generated straight-line functions of 500, 1,000, 2,000 and 5,000
instructions, in two forms, each timed as the best of three runs:
- the allocator alone (`cgscript --regal-bench N`: byte and word loads and sums whose pressure
  rises and falls past the register file, fed to the allocator as rules would, one iteration
  from its start to the last register taken back);
- whole T8 functions through cgscript (`cgscript --function` with "print time": sums of byte
  and word terms nested so that up to 24 values are live at once, the allocation pass, the
  colouring and the code pass over T8's rules), sized until T8's code has about N
  instructions.
It prints the growth from 1,000 to 5,000 instructions of both, which should stay near-linear
(at most about 7 times).

A third form gives the allocator alone the graph of a large function with a few long-lived
values (`cgscript --across 200 --regal-bench N`): 200 words loaded first stay live to the end,
so that each of the 10,000 to 80,000 later vertices meets them all (up to 16 million hard
pairs). It prints that form's growth from 10,000 to 80,000 instructions (8 times is linear); no
peer compiles it.

With --sdcc (on by default when sdcc is found), the same function, written as C by the same
generator (`cgscript --regal-bench-c N`), is compiled in the same run by `sdcc -mstm8 -S` under
a time limit, and its whole compile time is printed beside ours: it does far more than register
allocation, so the figure says how long a peer takes for the same function, not which is faster
at the same work."""
import argparse
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile
import time

SIZES = (500, 1000, 2000, 5000)
ACROSS = 200
ACROSS_SIZES = (10000, 20000, 40000, 80000)
PEER_TIME_LIMIT_SECONDS = 120
LINE = re.compile(r"^regal (\d+) instructions, (\d+) vertices, (\d+) without register: ([0-9.]+) ms$")
T8_LINE = re.compile(r"^allocation (\d+) instructions, (\d+) vertices: ([0-9.]+) ms$")
# T8 writes about this many instructions per generated term.
INSTRUCTIONS_PER_TERM = 8


def ours(cgscript, n, across=0):
    best = None
    for _ in range(3):
        run = subprocess.run([cgscript, "--across", str(across), "--regal-bench", str(n)],
                             capture_output=True, text=True)
        match = LINE.match(run.stdout.strip())
        if run.returncode != 0 or not match or int(match.group(1)) != n:
            sys.exit("cgscript --regal-bench %d failed: %s%s" % (n, run.stdout, run.stderr))
        ms = float(match.group(4))
        best = ms if best is None else min(best, ms)
    return best, int(match.group(3))


def t8_function(n):
    """A cgscript function of about n T8 instructions, and the same function in C: statements
    s = s + (sum of terms), each sum nested to the left so that its terms stay live while the
    next is computed, 2 to 24 terms a sum; the terms are static bytes and words plus small
    constants, some of them masked."""
    rng = random.Random(n)
    script = ["function f int", "static s int"] + ["static b%d uchar" % i for i in range(32)]
    script += ["static w%d int" % i for i in range(32)]
    c = ["unsigned char b0" + "".join(", b%d" % i for i in range(1, 32)) + ";",
         "unsigned int s, w0" + "".join(", w%d" % i for i in range(1, 32)) + ";", "unsigned int f(void) {"]
    terms = 0
    while terms * INSTRUCTIONS_PER_TERM < n:
        count = rng.randrange(2, 25)
        tree, text = None, None
        for _ in range(count):
            i, constant = rng.randrange(32), rng.randrange(1, 200)
            if rng.randrange(3):
                term = "(14:int (48:int (43 w%d)) (39:int %d))" % (i, constant)
                term_c = "(w%d + %du)" % (i, constant)
            else:
                mask = rng.randrange(1, 256)
                term = "(34:int (28 (14 (48 (43 b%d)) (39 %d)) (39 %d)))" % (i, constant, mask)
                term_c = "(unsigned int)(unsigned char)((unsigned char)(b%d + %du) & %du)" % (i, constant, mask)
            tree = term if tree is None else "(14:int %s %s)" % (tree, term)
            text = term_c if text is None else "(%s + %s)" % (text, term_c)
        terms += count
        script.append("root (49 (43 s) (14:int (48:int (43 s)) %s))" % tree)
        c.append("  s = s + %s;" % text)
    script += ["return (48:int (43 s))", "exit", "print time"]
    c += ["  return s;", "}"]
    return "\n".join(script) + "\n", "\n".join(c) + "\n"


def ours_t8(cgscript, n, directory):
    path = os.path.join(directory, "t8_%d.cgs" % n)
    with open(path, "w") as out:
        out.write(t8_function(n)[0])
    best = None
    for _ in range(3):
        run = subprocess.run([cgscript, "--function", path], capture_output=True, text=True)
        match = T8_LINE.match(run.stdout.strip().splitlines()[-1] if run.stdout.strip() else "")
        if run.returncode != 0 or not match:
            sys.exit("cgscript --function %s failed: %s%s" % (path, run.stdout, run.stderr))
        ms = float(match.group(3))
        best = ms if best is None else min(best, ms)
    return best, int(match.group(1))


def peer(c_source, name, directory):
    source = os.path.join(directory, name + ".c")
    with open(source, "w") as out:
        out.write(c_source)
    assembler = os.path.join(directory, name + ".asm")
    start = time.monotonic()
    try:
        run = subprocess.run(["sdcc", "-mstm8", "-S", "-o", assembler, source],
                             capture_output=True, text=True, timeout=PEER_TIME_LIMIT_SECONDS)
    except subprocess.TimeoutExpired:
        return "over %d s" % PEER_TIME_LIMIT_SECONDS
    elapsed = time.monotonic() - start
    # A run that did not write its assembler output did not reach the end of the work.
    if run.returncode != 0 or not os.path.exists(assembler):
        return "stopped (%s)" % (run.stderr.strip().splitlines() or ["status %d" % run.returncode])[-1]
    return "%.1f ms" % (elapsed * 1000)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--cgscript", default="build/bin/cgscript")
    parser.add_argument("--sdcc", dest="sdcc", action="store_true", default=shutil.which("sdcc") is not None)
    parser.add_argument("--no-sdcc", dest="sdcc", action="store_false")
    args = parser.parse_args()
    times, t8_times = {}, {}
    with tempfile.TemporaryDirectory() as directory:
        for n in SIZES:
            ms, spilled = ours(args.cgscript, n)
            times[n] = ms
            line = "%5d instructions: allocator %8.2f ms (%d without register)" % (n, ms, spilled)
            if args.sdcc:
                c_source = subprocess.run([args.cgscript, "--regal-bench-c", str(n)], capture_output=True,
                                          text=True, check=True).stdout
                line += ", sdcc -mstm8 %s" % peer(c_source, "f%d" % n, directory)
            print(line)
        for n in SIZES:
            ms, instructions = ours_t8(args.cgscript, n, directory)
            t8_times[n] = ms
            line = "%5d instructions: T8 function (%d instructions) %8.2f ms" % (n, instructions, ms)
            if args.sdcc:
                line += ", sdcc -mstm8 %s" % peer(t8_function(n)[1], "t8_%d" % n, directory)
            print(line)
    across_times = {}
    for n in ACROSS_SIZES:
        ms, spilled = ours(args.cgscript, n, ACROSS)
        across_times[n] = ms
        print("%5d instructions across %d live words: allocator %8.2f ms (%d without register)"
              % (n, ACROSS, ms, spilled))
    print("growth 1000 -> 5000: allocator %.1f times, T8 function %.1f times (near-linear: at most about 7)"
          % (times[5000] / times[1000], t8_times[5000] / t8_times[1000]))
    print("growth 10000 -> 80000 across %d live words: allocator %.1f times (linear: 8)"
          % (ACROSS, across_times[80000] / across_times[10000]))


if __name__ == "__main__":
    main()
