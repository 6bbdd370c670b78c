#!/usr/bin/env python3
"""Names every test the last CTest run of a build tree skipped, with its reason: the message a
GoogleTest test gave GTEST_SKIP(), and for a whole-program test lit did not run, its REQUIRES
line. CTest itself only says "Skipped". Usage: tools/skipped-tests.py BUILD_DIR"""
import os
import re
import sys


def skipped(log_text, source_root):
    """(test, reason) for each skipped test in the text of a LastTest.log."""
    found = []
    for block in log_text.split("\n----------------------------------------------------------\n"):
        for name in re.findall(r"^\[  SKIPPED \] (\S+) \(", block, re.M):
            reason = re.search(r"^\S+:\d+: Skipped\n(.*?)\n\[  SKIPPED \]", block, re.M | re.S)
            found.append((name, reason.group(1).strip() if reason and reason.group(1).strip() else "no reason given"))
        # lit names a test it did not run on a line of its own while it runs (-v), or in its
        # closing list of unsupported tests (-s --show-unsupported).
        names = re.findall(r"^UNSUPPORTED: \S+ :: (\S+)", block, re.M)
        for listed in re.findall(r"^Unsupported Tests \(\d+\):\n((?:  \S+ :: \S+\n)+)", block, re.M):
            names += re.findall(r"^  \S+ :: (\S+)$", listed, re.M)
        for name in dict.fromkeys(names):
            found.append((name, requirement(os.path.join(source_root, "tests", "e2e", name))))
    return found


def requirement(test_file):
    try:
        with open(test_file, errors="replace") as text:
            lines = [line.split("REQUIRES:", 1)[1].strip() for line in text if "REQUIRES:" in line]
    except OSError:
        lines = []
    return "needs " + ", ".join(lines) if lines else "unsupported here"


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    log = os.path.join(sys.argv[1], "Testing", "Temporary", "LastTest.log")
    if not os.path.exists(log):
        return
    source_root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    with open(log, errors="replace") as text:
        for name, reason in skipped(text.read(), source_root):
            print(f"skipped: {name}: {reason}")


if __name__ == "__main__":
    main()
