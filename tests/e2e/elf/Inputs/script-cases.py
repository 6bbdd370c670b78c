#!/usr/bin/env python3
"""Runs elfscript on each case of a test file and prints, per case, its exit status and what
it said on stderr, folded to one line. A case is a line "CASE: SCRIPT" whose script separates
its lines with " ; ".

Usage: script-cases.py TESTFILE
"""
import os
import subprocess
import sys


def main():
    with open(sys.argv[1]) as test:
        cases = [line[len("CASE: "):].rstrip("\n") for line in test if line.startswith("CASE: ")]
    for number, case in enumerate(cases, 1):
        name = "case%d.script" % number
        with open(name, "w") as script:
            script.write(case.replace(" ; ", "\n") + "\n")
        run = subprocess.run(["elfscript", name], capture_output=True, text=True)
        said = " ".join(run.stderr.split())
        print("%d: status %d: %s" % (number, run.returncode, said))


if __name__ == "__main__":
    main()
