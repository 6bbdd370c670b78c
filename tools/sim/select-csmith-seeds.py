#!/usr/bin/env python3
"""Selects the tier-A csmith programs and records the peer's checksums, so that the checks
against the peer need no sdcc: a seed is kept when sdcc -mstm8 compiles, links and runs its
program to the harness's BREAK on sstm8 within the time and cycle caps, and the program
built with --opt-code-size prints the same checksum as plain sdcc -mstm8 (a peer that
disagrees with itself is left out).

The programs are generated with the STM8 description (int and pointers of 16 bits) and
options that keep them within what the peer compiles; the list is written to
tests/run/tier-a/seeds.txt, "SEED CHECKSUM" per kept seed. One line of progress per seed.

Usage: tools/sim/select-csmith-seeds.py [--first N] [--keep N] [--jobs N]
"""
import argparse
import concurrent.futures
import os
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import peer_run  # noqa: E402

CSMITH_OPTIONS = ["--no-longlong", "--no-argc", "--no-structs", "--no-unions", "--no-volatiles", "--max-funcs", "3",
                  "--max-block-depth", "2", "--max-array-dim", "2"]
STM8_PLATFORM = "integer size = 2\npointer size = 2\n"
CSMITH_HEADERS = "/usr/include/csmith"
# The runtime's safe floating-point helpers take double to be 64 bits wide; the programs
# use no floating point.
PROGRAM_OPTIONS = ["-DUNSAFE_FLOAT"]
SEED_LIST = os.path.join(peer_run.ROOT, "tests", "run", "tier-a", "seeds.txt")
CHECKSUM = re.compile(r"^checksum = ([0-9A-F]+)$", re.M)
TIME_LIMIT_SECONDS = 90


def generate(seed, work):
    with open(os.path.join(work, "platform.info"), "w") as f:
        f.write(STM8_PLATFORM)
    path = os.path.join(work, "csmith-%d.c" % seed)
    subprocess.run(["csmith", "--seed", str(seed), *CSMITH_OPTIONS, "--output", path], check=True,
                   stdout=subprocess.DEVNULL, cwd=work)
    return path


def peer_checksum(source, mode, work):
    ihx, map_path = peer_run.build(source, work, mode, PROGRAM_OPTIONS, [CSMITH_HEADERS], TIME_LIMIT_SECONDS)
    printed = peer_run.simulate(ihx, map_path, work, TIME_LIMIT_SECONDS).output
    m = CHECKSUM.search(printed)
    if not m:
        raise peer_run.PeerError("no checksum in %r" % printed[:60])
    return m.group(1)


def judge(seed):
    """(seed, checksum or None, reason)."""
    with tempfile.TemporaryDirectory() as work:
        try:
            source = generate(seed, work)
            sums = {mode: peer_checksum(source, mode, work) for mode in ("size", "plain")}
        except peer_run.PeerError as e:
            return seed, None, str(e).replace(work + "/", "")
    if sums["size"] != sums["plain"]:
        return seed, None, "the peer disagrees with itself: %s / %s" % (sums["size"], sums["plain"])
    return seed, sums["size"], "kept"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--first", type=int, default=1, help="first seed tried")
    parser.add_argument("--keep", type=int, default=60, help="seeds to keep")
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--output", default=SEED_LIST)
    args = parser.parse_args()
    kept = {}
    tried = 0
    seed = args.first
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        running = set()
        while len(kept) < args.keep or running:
            while len(kept) < args.keep and len(running) < args.jobs:
                running.add(pool.submit(judge, seed))
                seed += 1
            done, running = concurrent.futures.wait(running, return_when=concurrent.futures.FIRST_COMPLETED)
            for future in done:
                number, checksum, reason = future.result()
                tried += 1
                if checksum and len(kept) < args.keep:
                    kept[number] = checksum
                print("seed %d: %s%s" % (number, reason, " " + checksum if checksum else ""), flush=True)
    with open(args.output, "w") as f:
        f.write("# Tier-A csmith seeds and the checksum sdcc's program printed on sstm8 (both sdcc modes\n"
                "# agree); made by tools/sim/select-csmith-seeds.py from %d seeds tried.\n" % tried)
        for number in sorted(kept):
            f.write("%d %s\n" % (number, kept[number]))
    print("%d of %d seeds kept" % (len(kept), tried))


if __name__ == "__main__":
    main()
