#!/usr/bin/env python3
"""Runs the loop corpus (loop-corpus.py) through goirc's interpreter after every step of the
optimizer at -Oh, -Ohs and -Oh --no_size_constraints: each program must keep the behaviour of
its first run. Prints one line per program and level that differs or fails, and exits with
status 1 if there is one.

    check-loop-corpus.py --goirc PATH --out DIR [--all] [--jobs N] [--levels L,L...] [--nests N]

Without --all a sample runs: every third file, each at one of the levels in turn. --levels
names the settings instead of the three, each one or more options (-Om,-Oh --goir-target=rewrites).
--nests adds N generated loop nests to the files.
"""

import argparse
import concurrent.futures
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
LEVELS = [["-Oh"], ["-Ohs"], ["-Oh", "--no_size_constraints"]]
COUNT = 200
PER_FILE = 25


def run(goirc, path, level):
    command = [goirc, *level, "--goir-passes=canonicalize,cfg,phase1,phase2,phase3,passes", "--goir-check=steps",
               "--goir-verify", "--goir-run", path, "-o", path + ".o"]
    done = subprocess.run(command, capture_output=True, text=True, check=False)
    text = done.stdout + done.stderr
    if done.returncode != 0 or "goir-run: exit" not in text:
        lines = [line for line in text.splitlines() if line.startswith("goir-")][-3:]
        return f"{os.path.basename(path)} {' '.join(level)}: status {done.returncode}: " + " | ".join(lines)
    return None


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--goirc", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--all", action="store_true")
    parser.add_argument("--jobs", type=int, default=3)
    parser.add_argument("--levels", type=lambda text: [level.split() for level in text.split(",")], default=LEVELS)
    parser.add_argument("--nests", type=int, default=0)
    args = parser.parse_args()
    levels = args.levels
    subprocess.run([sys.executable, os.path.join(HERE, "loop-corpus.py"), args.out, str(COUNT), str(PER_FILE),
                    str(args.nests)], check=True)
    files = [os.path.join(args.out, f"loops-{n}.c") for n in range((COUNT + PER_FILE - 1) // PER_FILE)]
    files += [os.path.join(args.out, f"nests-{n}.c") for n in range((args.nests + PER_FILE - 1) // PER_FILE)]
    if args.all:
        runs = [(path, level) for path in files for level in levels]
    else:
        runs = [(path, levels[n % len(levels)]) for n, path in enumerate(files[::3])]
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        faults = [fault for fault in pool.map(lambda r: run(args.goirc, *r), runs) if fault]
    for fault in faults:
        print(fault)
    print(f"{len(runs) - len(faults)} of {len(runs)} runs kept their behaviour")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
