#!/usr/bin/env python3
"""Time of the context tracker on generated T8 functions of 1,000, 2,000 and 5,000 instructions
that keep A in stack slots, as `llscript --ect-time` reports it: the complexity-1 schedule
(unreachable blocks and flow optimisation until nothing changes) and, after it, dead code and
redundant code over value numbers with the memory tracker, as the level-3 schedule reaches them;
the same function written as C (labels and gotos) through `kvcstm8 -Oh`, with the time its
context tracker phases take as the compiler's phase trace (GE_TRACER, whole milliseconds)
reports it; beside them, the time `sdcc -mstm8` takes to compile that C, when sdcc is found.
The growth from the smallest to the largest size should stay near-linear.

Usage: ect_flow.py [--build DIR] [--sizes 1000,2000,5000] [--seed N]"""
import argparse
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile
import time

PLAIN = [("LD A, #{n}", "a = {n};"), ("INC A", "a++;"), ("DEC A", "a--;"), ("ADD A, #{n}", "a += {n};"),
         ("NOP", ";"), ("LD (1,SP), A", "s = a;"), ("LD A, (1,SP)", "a = s;")]


def generate(size, rng):
    """(llscript script, C text) of one function of about `size` instructions: blocks behind
    labels, ending in a fall-through, a jump, a branch or a return, branches mostly forward."""
    blocks = max(2, size // 5)
    t8 = ["function f"]
    c = ["unsigned char a;", "void f(void) {", "  volatile unsigned char s = 0;"]
    for block in range(blocks):
        t8.append("  label l%d" % block)
        c.append("l%d:" % block)
        for _ in range(rng.randrange(4)):
            n = rng.randrange(256)
            line, text = rng.choice(PLAIN)
            t8.append("  " + line.format(n=n))
            c.append("  " + text.format(n=n))
        target = block + 1 + rng.randrange(8) if rng.randrange(4) else rng.randrange(block + 1)
        ending = rng.randrange(5)
        if target < blocks and ending == 1:
            t8.append("  JRA l%d" % target)
            c.append("  goto l%d;" % target)
        elif target < blocks and ending == 2:
            t8.append("  TNZ A")
            t8.append("  JREQ l%d" % target)
            c.append("  if (a == 0) goto l%d;" % target)
        elif ending == 3:
            t8.append("  RET")
            c.append("  return;")
    t8 += ["  RET", "end"]
    c.append("}")
    return "\n".join(t8) + "\n", "\n".join(c) + "\n"


TRACKER_PHASE = re.compile(r"^\s*([0-9.]+)\s+\d+\s+<- \[\d+\] STM8 Context Tracker$", re.M)


def through_kvcstm8(kvcstm8, c_path, work):
    """Milliseconds of the context tracker phases of one -Oh compile."""
    done = subprocess.run([kvcstm8, "-Oh", c_path, "-o", os.path.join(work, "k.o")], capture_output=True, text=True,
                          env=dict(os.environ, GE_TRACER="1"))
    times = TRACKER_PHASE.findall(done.stdout + done.stderr)
    if done.returncode != 0 or not times:
        sys.exit("kvcstm8 failed: %s" % (done.stdout + done.stderr)[-400:])
    return sum(float(t) for t in times) * 1000


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=os.path.join(os.path.dirname(__file__), "..", "..", "build"))
    parser.add_argument("--sizes", default="1000,2000,5000")
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()
    llscript = os.path.join(args.build, "bin", "llscript")
    kvcstm8 = os.path.join(args.build, "bin", "kvcstm8")
    sdcc = shutil.which("sdcc")
    rng = random.Random(args.seed)
    rows = []
    with tempfile.TemporaryDirectory() as work:
        for size in [int(s) for s in args.sizes.split(",")]:
            script, source = generate(size, rng)
            path = os.path.join(work, "f%d.ll" % size)
            with open(path, "w") as f:
                f.write(script)
            done = subprocess.run([llscript, "--ect-time", path], capture_output=True, text=True)
            if done.returncode != 0:
                sys.exit("llscript failed: %s" % (done.stdout + done.stderr)[-400:])
            ours = float(re.search(r"tracker ([0-9.]+) ms", done.stderr).group(1))
            deeper = float(re.search(r"to redundant code ([0-9.]+) ms", done.stderr).group(1))
            c_path = os.path.join(work, "f%d.c" % size)
            with open(c_path, "w") as f:
                f.write(source)
            compiled = through_kvcstm8(kvcstm8, c_path, work)
            theirs = None
            if sdcc:
                start = time.monotonic()
                subprocess.run([sdcc, "-mstm8", "-c", c_path, "-o", os.path.join(work, "f%d.rel" % size)],
                               capture_output=True, cwd=work)
                theirs = (time.monotonic() - start) * 1000
            rows.append((size, ours, deeper, compiled, theirs))
    print("%-14s %14s %24s %24s %18s" % ("instructions", "tracker (ms)", "to redundant code (ms)",
                                         "kvcstm8 -Oh tracker (ms)", "sdcc -mstm8 (ms)"))
    for size, ours, deeper, compiled, theirs in rows:
        print("%-14d %14.2f %24.2f %24.0f %18s" % (size, ours, deeper, compiled,
                                                   "%.0f" % theirs if theirs is not None else "-"))
    first, last = rows[0], rows[-1]
    for name, column in (("flow", 1), ("to redundant code", 2), ("the tracker in kvcstm8 -Oh", 3)):
        print("growth of %s %d -> %d instructions: x%.1f for x%.1f the size" %
              (name, first[0], last[0], last[column] / max(first[column], 1e-6), last[0] / first[0]))


if __name__ == "__main__":
    main()
