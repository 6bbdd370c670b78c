#!/usr/bin/env python3
"""Canonicalisation speed: a generated C unit of functions whose statements carry what the pass
rewrites (increments inside values, compound assignments, bit-fields, conditionals, logical
conditions, calls in arguments, volatile reads) is converted by goirc with and without
`--goir-passes=canonicalize`; the difference is the pass's time. The unit is made in several
sizes up to the one asked for (10,000 lines by default), so that the time per line shows
whether the pass is linear in the size of the unit. Each size is timed a few times and the
fastest run counts."""
import argparse
import os
import subprocess
import sys
import tempfile
import time

FUNCTION = """int f{n}(int a, int b) {{
  int x = a++ + b;
  x += g.lo++ * 3;
  g.hi = x & 3;
  if (a > 3 && b != 0 || x <= 7)
    x = b ? a : x - 1;
  x = h(x++, a--) % 8;
  v = x << 2;
  b -= (a < b) + v;
  x = (x, b) + (x >> 9);
  for (int i = 0; i < 4; ++i)
    x ^= i;
  g.lo |= 1;
  *p = (*p)++ + x;
  return x + (a == 0) - g.hi;
}}
"""
PROLOGUE = """struct G { unsigned char lo : 3; unsigned char hi : 5; } g;
volatile int v;
int* p;
int h(int, int);
"""


def unit_text(lines):
    per_function = FUNCTION.count("\n")
    count = max(1, (lines - PROLOGUE.count("\n")) // per_function)
    return PROLOGUE + "".join(FUNCTION.format(n=n) for n in range(count))


def fastest(command, runs):
    best = None
    for _ in range(runs):
        start = time.perf_counter()
        done = subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        elapsed = time.perf_counter() - start
        if done.returncode != 0:
            sys.exit("canonical_speed: " + " ".join(command) + " failed:\n" + done.stderr[-2000:])
        best = elapsed if best is None else min(best, elapsed)
    return best


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--goirc", default=os.path.join("build", "bin", "goirc"))
    parser.add_argument("--lines", type=int, default=10000, help="the largest unit (default 10000)")
    parser.add_argument("--runs", type=int, default=3)
    args = parser.parse_args()
    with tempfile.TemporaryDirectory() as folder:
        print(f"{'lines':>7} {'convert s':>10} {'canonicalize s':>15} {'us per line':>12}")
        for lines in (args.lines // 4, args.lines // 2, args.lines):
            source = os.path.join(folder, f"unit{lines}.c")
            with open(source, "w") as out:
                out.write(unit_text(lines))
            with open(source) as written:
                counted = sum(1 for _ in written)
            base = [args.goirc, "--no_wrap_diagnostics", source, "-o", os.path.join(folder, "out.o")]
            converted = fastest(base, args.runs)
            canonical = fastest(base[:1] + ["--goir-passes=canonicalize"] + base[1:], args.runs)
            spent = max(canonical - converted, 0.0)
            print(f"{counted:>7} {converted:>10.3f} {spent:>15.3f} {spent / counted * 1e6:>12.2f}")


if __name__ == "__main__":
    main()
