#!/usr/bin/env python3
"""Runs the tier-A csmith programs built by kvcstm8 on the project's simulator core and compares
each checksum with the one the peer's build printed (tests/run/tier-a/seeds.txt).

Each seed's program is generated again, compiled with the run harness (main renamed) at each
level asked for, linked by stm8link with the start-up and the runtime library of the medium
code model and of the data model (by default the medium one, whose statics fit the device), and
run from reset to the harness's end by `stm8trace --end`. The images of the levels in --sstm8
(-Ohs by default) also run on the peer's simulator, sstm8, from the same HEX file. One line per
seed, level and simulator; a mismatch names the seed, the level and both checksums; the last
line counts them. In another data model a program whose objects or image do not fit it is
counted as too large, not failed. The exit status is 1 when any program failed.

Usage: run-tier-a.py [--build DIR] [--levels=-Ohz,-Ohs,-On] [--sstm8=-Ohs] [--seeds FILE]
                    [--only SEED...] [--data_model=small|medium|large] [--jobs N]
"""
import argparse
import concurrent.futures
import os
import subprocess
import sys
import tempfile

import csmith_tier_a
import kv_run
import peer_run

# sstm8 has no step limit of its own; a tier-A program ends within a second on it.
SSTM8_TIME_LIMIT_SECONDS = 60


def checksum_problem(printed, want):
    """None when the printed text holds the peer's checksum, else what it holds instead."""
    got = csmith_tier_a.CHECKSUM.search(printed)
    if not got:
        return "printed no checksum: %r" % printed[:80]
    if got.group(1) != want:
        return "checksum %s, the peer's %s" % (got.group(1), want)
    return None


def on_sstm8(image, map_path, want, work):
    """What went wrong when our image runs on sstm8, or None when it prints the peer's checksum."""
    os.makedirs(work, exist_ok=True)
    try:
        run = peer_run.simulate(image, map_path, work, SSTM8_TIME_LIMIT_SECONDS, cycle_cap=kv_run.STEP_LIMIT * 10)
    except peer_run.PeerError as error:
        return str(error)
    return checksum_problem(run.output, want)


def run_one(build, work, seed, want, level, also_sstm8, data_model):
    """[(seed, level and simulator, None when it printed the peer's checksum, else what went
    wrong, whether that is a program too large for the data model)]: the core's run, then
    sstm8's when asked for and the image was made."""
    directory = os.path.join(work, "seed-%d" % seed)
    source = os.path.join(directory, "csmith-%d.c" % seed)
    try:
        image, map_path = kv_run.build(build, source, directory, level,
                                       [csmith_tier_a.FRONT_END_HEADERS, csmith_tier_a.CSMITH_HEADERS],
                                       csmith_tier_a.PROGRAM_OPTIONS, data_model)
    except kv_run.RunError as error:
        # The seeds were chosen for the default data model: there every program must fit.
        return [(seed, level, str(error), error.too_large and data_model != csmith_tier_a.DATA_MODEL_NAME)]
    try:
        results = [(seed, level, checksum_problem(kv_run.run(build, image, map_path), want), False)]
    except kv_run.RunError as error:
        results = [(seed, level, str(error), False)]
    if also_sstm8:
        peer_work = os.path.join(directory, "sstm8-" + level.lstrip("-"))
        results.append((seed, level + " on sstm8", on_sstm8(image, map_path, want, peer_work), False))
    return results


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=os.path.join(csmith_tier_a.ROOT, "build"))
    parser.add_argument("--levels", default="-Ohz,-Ohs,-On", help="comma-separated, e.g. --levels=-Ohz,-On")
    parser.add_argument("--sstm8", default="-Ohs", help="the levels whose images also run on sstm8 (comma-separated; "
                        "empty for none)")
    parser.add_argument("--seeds", default=csmith_tier_a.SEED_LIST, help="the list of seeds and the peer's checksums")
    parser.add_argument("--only", nargs="*", type=int, default=[])
    parser.add_argument("--data_model", default=csmith_tier_a.DATA_MODEL_NAME, choices=["small", "medium", "large"])
    parser.add_argument("--jobs", type=int, default=4)
    args = parser.parse_args()
    seeds = [(seed, checksum) for seed, checksum, _ in csmith_tier_a.read_seeds(args.seeds)
             if not args.only or seed in args.only]
    failed = passed = too_large = 0
    with tempfile.TemporaryDirectory(prefix="tier-a-") as work, \
            concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        # Each program is generated once, before its levels run side by side.
        generated = []
        for seed, checksum in seeds:
            directory = os.path.join(work, "seed-%d" % seed)
            os.makedirs(directory)
            try:
                csmith_tier_a.generate(seed, directory)
                generated.append((seed, checksum))
            except subprocess.CalledProcessError as error:
                failed += 1
                print("seed %d: FAILED: csmith status %d" % (seed, error.returncode), flush=True)
        on_peer = set(args.sstm8.split(",")) - {""}
        runs = [pool.submit(run_one, args.build, work, seed, checksum, level, level in on_peer, args.data_model)
                for seed, checksum in generated for level in args.levels.split(",")]
        for future in runs:
            for seed, level, problem, does_not_fit in future.result():
                if does_not_fit:
                    too_large += 1
                    print("seed %d %s: too large: %s" % (seed, level, problem), flush=True)
                elif problem:
                    failed += 1
                    print("seed %d %s: FAILED: %s" % (seed, level, problem), flush=True)
                else:
                    passed += 1
                    print("seed %d %s: ok" % (seed, level), flush=True)
    print("%d passed, %d failed" % (passed, failed) + (", %d too large" % too_large if too_large else ""))
    return 1 if failed or not passed else 0


if __name__ == "__main__":
    sys.exit(main())
