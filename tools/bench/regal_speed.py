#!/usr/bin/env python3
"""Register allocator speed on generated straight-line functions of 500, 1,000, 2,000 and 5,000
instructions (byte and word loads and sums whose pressure rises and falls past the register
file): `cgscript --regal-bench N` times one allocator iteration from its start to the last
register taken back (the best of three runs counts), and prints the growth from 1,000 to 5,000
instructions, which should stay near-linear (at most about 7 times).

With --sdcc (on by default when sdcc is found), the same function, written as C by the same
generator (`cgscript --regal-bench-c N`), is compiled in the same run by `sdcc -mstm8 -S` under
a time limit, and its whole compile time is printed beside ours: it does far more than register
allocation, so the figure says how long a peer takes for the same function, not which is faster
at the same work."""
import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

SIZES = (500, 1000, 2000, 5000)
PEER_TIME_LIMIT_SECONDS = 120
LINE = re.compile(r"^regal (\d+) instructions, (\d+) vertices, (\d+) without register: ([0-9.]+) ms$")


def ours(cgscript, n):
    best = None
    for _ in range(3):
        run = subprocess.run([cgscript, "--regal-bench", str(n)], capture_output=True, text=True)
        match = LINE.match(run.stdout.strip())
        if run.returncode != 0 or not match or int(match.group(1)) != n:
            sys.exit("cgscript --regal-bench %d failed: %s%s" % (n, run.stdout, run.stderr))
        ms = float(match.group(4))
        best = ms if best is None else min(best, ms)
    return best, int(match.group(3))


def peer(cgscript, n, directory):
    source = os.path.join(directory, "f%d.c" % n)
    with open(source, "w") as out:
        subprocess.run([cgscript, "--regal-bench-c", str(n)], stdout=out, check=True)
    start = time.monotonic()
    try:
        run = subprocess.run(["sdcc", "-mstm8", "-S", "-o", os.path.join(directory, "f%d.asm" % n), source],
                             capture_output=True, text=True, timeout=PEER_TIME_LIMIT_SECONDS)
    except subprocess.TimeoutExpired:
        return "over %d s" % PEER_TIME_LIMIT_SECONDS
    elapsed = time.monotonic() - start
    # A run that did not write its assembler output did not reach the end of the work.
    if run.returncode != 0 or not os.path.exists(os.path.join(directory, "f%d.asm" % n)):
        return "stopped (%s)" % (run.stderr.strip().splitlines() or ["status %d" % run.returncode])[-1]
    return "%.1f ms" % (elapsed * 1000)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--cgscript", default="build/bin/cgscript")
    parser.add_argument("--sdcc", dest="sdcc", action="store_true", default=shutil.which("sdcc") is not None)
    parser.add_argument("--no-sdcc", dest="sdcc", action="store_false")
    args = parser.parse_args()
    times = {}
    with tempfile.TemporaryDirectory() as directory:
        for n in SIZES:
            ms, spilled = ours(args.cgscript, n)
            times[n] = ms
            line = "%5d instructions: allocator %8.2f ms (%d without register)" % (n, ms, spilled)
            if args.sdcc:
                line += ", sdcc -mstm8 %s" % peer(args.cgscript, n, directory)
            print(line)
    print("growth 1000 -> 5000: %.1f times (near-linear: at most about 7)" % (times[5000] / times[1000]))


if __name__ == "__main__":
    main()
