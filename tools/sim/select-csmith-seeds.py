#!/usr/bin/env python3
"""Selects the tier-A csmith programs and records the peer's checksums, so that the checks
against the peer need no sdcc: a seed is kept when sdcc -mstm8 compiles, links and runs its
program to the harness's BREAK on sstm8 within the time and cycle caps, and the program
built with --opt-code-size prints the same checksum as plain sdcc -mstm8 (a peer that
disagrees with itself is left out), the checksum covers at least one variable, and the
project's IR interpreter (goirc --goir-run) does not compute another checksum: the peer
miscompiles some programs in both modes alike.
A seed the interpreter cannot run is kept with the peer's word alone and marked
"unconfirmed".

The programs are generated with the STM8 description (int and pointers of 16 bits) and
options that keep them within what the peer compiles; the list is written to
tests/run/tier-a/seeds.txt, "SEED CHECKSUM [unconfirmed]" per kept seed. One line of
progress per seed.

Usage: tools/sim/select-csmith-seeds.py [--first N] [--keep N] [--jobs N] [--interpreter GOIRC]
"""
import argparse
import concurrent.futures
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import csmith_tier_a  # noqa: E402
import peer_run  # noqa: E402

SEED_LIST = csmith_tier_a.SEED_LIST
CHECKSUM = csmith_tier_a.CHECKSUM
PROGRAM_OPTIONS = csmith_tier_a.PROGRAM_OPTIONS
CSMITH_HEADERS = csmith_tier_a.CSMITH_HEADERS
FRONT_END_HEADERS = csmith_tier_a.FRONT_END_HEADERS
# The checksum of a program whose main hashes no variable: it shows nothing of what ran.
EMPTY_CHECKSUM = "0"
TIME_LIMIT_SECONDS = 90


def peer_checksum(source, mode, work):
    ihx, map_path = peer_run.build(source, work, mode, PROGRAM_OPTIONS, [CSMITH_HEADERS], TIME_LIMIT_SECONDS)
    printed = peer_run.simulate(ihx, map_path, work, TIME_LIMIT_SECONDS).output
    m = CHECKSUM.search(printed)
    if not m:
        raise peer_run.PeerError("no checksum in %r" % printed[:60])
    return m.group(1)


def interpreted_checksum(interpreter, source, work):
    try:
        done = subprocess.run([interpreter, "--no_wrap_diagnostics", csmith_tier_a.DATA_MODEL, *PROGRAM_OPTIONS, "-I",
                               FRONT_END_HEADERS, "-I", CSMITH_HEADERS, "--goir-run", source, "-o",
                               os.path.join(work, "program.o")],
                              capture_output=True, encoding="latin-1", timeout=TIME_LIMIT_SECONDS)
    except subprocess.TimeoutExpired:
        return None
    m = CHECKSUM.search(done.stdout + done.stderr)
    return "%X" % int(m.group(1), 16) if m else None


def judge(seed, interpreter):
    """(seed, checksum or None, reason)."""
    with tempfile.TemporaryDirectory() as work:
        try:
            source = csmith_tier_a.generate(seed, work)
            sums = {mode: peer_checksum(source, mode, work) for mode in ("size", "plain")}
        except peer_run.PeerError as e:
            return seed, None, str(e).replace(work + "/", "")
        if sums["size"] != sums["plain"]:
            return seed, None, "the peer disagrees with itself: %s / %s" % (sums["size"], sums["plain"])
        if sums["size"] == EMPTY_CHECKSUM:
            return seed, None, "the program checksums no variable"
        interpreted = interpreted_checksum(interpreter, source, work)
    if interpreted is None:
        return seed, sums["size"] + " unconfirmed", "kept without the interpreter"
    if interpreted != sums["size"]:
        return seed, None, "the peer prints %s, the interpreter computes %s" % (sums["size"], interpreted)
    return seed, sums["size"], "kept"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--first", type=int, default=1, help="first seed tried")
    parser.add_argument("--keep", type=int, default=60, help="seeds to keep")
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--output", default=SEED_LIST)
    parser.add_argument("--interpreter", default=os.path.join(peer_run.ROOT, "build", "bin", "goirc"))
    args = parser.parse_args()
    if not os.access(args.interpreter, os.X_OK):
        sys.exit("no IR interpreter at %s (build goirc, or name it with --interpreter)" % args.interpreter)
    kept = {}
    tried = 0
    seed = args.first
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        running = set()
        while len(kept) < args.keep or running:
            while len(kept) < args.keep and len(running) < args.jobs:
                running.add(pool.submit(judge, seed, args.interpreter))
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
