#!/usr/bin/env python3
"""Checks the small run programs against the peer and records its images for the run tests:
every tests/run/programs/*.c that sdcc -mstm8 accepts is built with the run harness, run on
sstm8 to its BREAK, and its output compared with the program's hand-written .expected; the
image and the link map go to tests/run/peer/, where the run tests execute them on the
project's simulator core, so that the tests need no peer. A program whose first line says
"peer: none (...)" uses what sdcc does not accept and is left to the project's compiler.

Review the diff before committing: regeneration can freeze a wrong answer.

Usage: tools/sim/regenerate-run-fixtures.py [--only NAME...]
"""
import argparse
import os
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import peer_run  # noqa: E402

PROGRAMS = os.path.join(peer_run.ROOT, "tests", "run", "programs")
PEER = os.path.join(peer_run.ROOT, "tests", "run", "peer")
NO_PEER = "peer: none"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--only", nargs="*", default=[], help="programs to redo (default: all)")
    args = parser.parse_args()
    os.makedirs(PEER, exist_ok=True)
    failed = 0
    for entry in sorted(os.listdir(PROGRAMS)):
        name, ext = os.path.splitext(entry)
        if ext != ".c" or (args.only and name not in args.only):
            continue
        source = os.path.join(PROGRAMS, entry)
        if NO_PEER in open(source).readline():
            print("%s: left to the project's compiler" % name)
            continue
        expected = open(os.path.join(PROGRAMS, name + ".expected")).read()
        with tempfile.TemporaryDirectory() as work:
            try:
                ihx, map_path = peer_run.build(source, work)
                printed = peer_run.simulate(ihx, map_path, work).output
            except peer_run.PeerError as e:
                print("%s: the peer stops: %s" % (name, e))
                failed += 1
                continue
            if printed != expected:
                print("%s: the peer prints\n%s-- instead of\n%s--" % (name, printed, expected))
                failed += 1
                continue
            shutil.copy(ihx, os.path.join(PEER, name + ".ihx"))
            # The map names the objects by their paths in the work directory.
            with open(map_path, encoding="latin-1") as f, open(os.path.join(PEER, name + ".map"), "w") as g:
                g.write(f.read().replace(work + "/", ""))
        print("%s: as expected" % name)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
