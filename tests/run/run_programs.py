#!/usr/bin/env python3
"""Runs the small programs of tests/run/programs on the project's simulator core and checks
their output against each program's hand-written .expected. The images are the peer's,
recorded by tools/sim/regenerate-run-fixtures.py (tests/run/peer/NAME.ihx and .map): each
runs from reset to the harness's BREAK through `stm8trace --end`, which reads the harness's
output buffer at the address the link map gives.

Usage: run_programs.py --stm8trace PATH [--only NAME...]
"""
import argparse
import os
import re
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
PROGRAMS = os.path.join(HERE, "programs")
PEER = os.path.join(HERE, "peer")
# sstm8 starts programs with SP at the top of RAM, and the peer's start-up keeps it there.
PEER_SP = "17ff"
TEXT_HEADER = re.compile(r"^text sim_output: (\d+) bytes\n", re.M)


def end_output(stm8trace, image, map_path, sp):
    """The text the program left in the harness's buffer, or an error message."""
    done = subprocess.run([stm8trace, "--end", "--sp", sp, "--peer-memory", "--map", map_path, "--ram",
                           "sim_output:sim_output_count", image], capture_output=True, text=True, errors="replace",
                          timeout=120)
    if done.returncode != 0:
        return None, "stm8trace status %d: %s" % (done.returncode, done.stderr.strip())
    m = TEXT_HEADER.search(done.stdout)
    if not m:
        return None, "no output buffer in %r" % done.stdout[:200]
    return done.stdout[m.end():], None


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--stm8trace", required=True)
    parser.add_argument("--only", nargs="*", default=[])
    args = parser.parse_args()
    passed = failed = 0
    for entry in sorted(os.listdir(PEER)):
        name, ext = os.path.splitext(entry)
        if ext != ".ihx" or (args.only and name not in args.only):
            continue
        expected = open(os.path.join(PROGRAMS, name + ".expected")).read()
        got, error = end_output(args.stm8trace, os.path.join(PEER, entry), os.path.join(PEER, name + ".map"), PEER_SP)
        if error or got != expected:
            failed += 1
            print("%s: FAILED: %s" % (name, error or "printed\n%s-- instead of\n%s--" % (got, expected)))
        else:
            passed += 1
            print("%s: ok" % name)
    print("%d passed, %d failed" % (passed, failed))
    return 1 if failed or not passed else 0


if __name__ == "__main__":
    sys.exit(main())
