#!/usr/bin/env python3
"""Holds the stack-usage records of the tier-A csmith programs against their runs: each seed's
program is built at each level as run-tier-a.py builds it (the run harness, the medium code
model), run by stm8trace with a trace of every instruction, and every function's and every
call's depth in the run is compared with the records of the harness's and the program's
objects (stack_usage.py --trace). One line per seed and level; programs the device cannot hold
are counted apart; the last line counts them. The exit status is 1 when any record fell short.

Usage: check-stack-usage.py [--build DIR] [--levels=-Ohz,-Ohs,-On] [--seeds FILE]
                            [--only SEED...] [--jobs N]
"""
import argparse
import concurrent.futures
import os
import subprocess
import sys
import tempfile

import csmith_tier_a
import kv_run
import stack_usage

# A tier-A program ends within some hundred thousand instructions; the trace holds each.
TRACE_STEP_LIMIT = 5_000_000


def check_one(build, directory, seed, level):
    """(seed, level, None when every function and call stayed within its records, "too large"
    when the image does not fit, else what fell short)."""
    source = os.path.join(directory, "csmith-%d.c" % seed)
    try:
        image, map_path = kv_run.build(build, source, directory, level,
                                       [csmith_tier_a.FRONT_END_HEADERS, csmith_tier_a.CSMITH_HEADERS],
                                       csmith_tier_a.PROGRAM_OPTIONS)
    except kv_run.RunError as error:
        return seed, level, "too large" if error.too_large else str(error)
    tag = level.lstrip("-")
    functions = {}
    for name in ("harness", "program"):
        functions.update(stack_usage.read_records(os.path.join(directory, "%s-%s.o" % (name, tag))))
    trace = os.path.join(directory, "trace-%s.txt" % tag)
    try:
        with open(trace, "w") as out:
            done = subprocess.run([os.path.join(build, "bin", "stm8trace"), "--max-steps", str(TRACE_STEP_LIMIT), image],
                                  stdout=out, stderr=subprocess.PIPE, text=True, timeout=kv_run.TIME_LIMIT_SECONDS)
        if done.returncode != 0:
            return seed, level, "stm8trace: " + kv_run.first_line(done.stderr)
        _, _, faults = stack_usage.trace_faults(functions, trace, map_path)
    finally:
        if os.path.exists(trace):
            os.remove(trace)
    return seed, level, "; ".join(faults) or None


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=os.path.join(csmith_tier_a.ROOT, "build"))
    parser.add_argument("--levels", default="-Ohz,-Ohs,-On", help="comma-separated, e.g. --levels=-Ohz,-On")
    parser.add_argument("--seeds", default=csmith_tier_a.SEED_LIST, help="the list of seeds")
    parser.add_argument("--only", nargs="*", type=int, default=[])
    parser.add_argument("--jobs", type=int, default=4)
    args = parser.parse_args()
    seeds = [seed for seed, _, _ in csmith_tier_a.read_seeds(args.seeds) if not args.only or seed in args.only]
    passed = failed = large = 0
    with tempfile.TemporaryDirectory(prefix="stack-usage-") as work, \
            concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        runs = []
        for seed in seeds:
            directory = os.path.join(work, "seed-%d" % seed)
            os.makedirs(directory)
            csmith_tier_a.generate(seed, directory)
            runs += [pool.submit(check_one, args.build, directory, seed, level) for level in args.levels.split(",")]
        for future in runs:
            seed, level, problem = future.result()
            if problem == "too large":
                large += 1
                print("seed %d %s: too large for the device" % (seed, level), flush=True)
            elif problem:
                failed += 1
                print("seed %d %s: FAILED: %s" % (seed, level, problem), flush=True)
            else:
                passed += 1
                print("seed %d %s: ok" % (seed, level), flush=True)
    print("%d within their records, %d failed, %d too large" % (passed, failed, large))
    return 1 if failed or not passed else 0


if __name__ == "__main__":
    sys.exit(main())
