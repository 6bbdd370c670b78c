#!/usr/bin/env python3
"""Runs seeded random T8 functions on the simulator core and compares each result with the
host's evaluation: pressure_function.py --random SEED makes a sum of byte and word terms
(widened bytes, masks, constants, nested sums) whose live values rise with the seed, and
stores every variable's index into it first; t8run.py runs it. Prints one summary line, or
the first seed whose result differs, and exits 1 then.

  t8_random_runs.py --seeds FIRST-LAST [--most-live N]
"""
import argparse
import os
import re
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--seeds", required=True)
    parser.add_argument("--most-live", type=int, default=24)
    options = parser.parse_args()
    first, last = (int(n) for n in options.seeds.split("-"))
    runs = 0
    with tempfile.TemporaryDirectory() as work:
        script = os.path.join(work, "f.cgs")
        for seed in range(first, last + 1):
            live = 1 + seed % options.most_live
            with open(script, "w") as f:
                subprocess.run([sys.executable, os.path.join(HERE, "pressure_function.py"), "--random", str(seed),
                                "--live", str(live), "--initialise"], stdout=f, check=True)
            expected = re.search(r"# expected (\d+)", open(script).read()).group(1)
            run = subprocess.run([sys.executable, os.path.join(HERE, "t8run.py"), script], capture_output=True,
                                 text=True)
            if run.returncode != 0 or run.stdout.split() != ["result", expected]:
                print("seed %d (%d live): expected %s, got %s%s" % (seed, live, expected, run.stdout.strip(),
                                                                    run.stderr.strip()))
                return 1
            runs += 1
    print("runs %d equal, up to %d terms live" % (runs, min(options.most_live, last - first + 1)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
