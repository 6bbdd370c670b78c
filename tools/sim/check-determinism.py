#!/usr/bin/env python3
"""Builds the small run programs (tests/run/programs) and the tier-A csmith programs twice, in
separate processes, and checks that both builds give the same bytes: the objects, their -lA and
-lC list files, and the linked ELF, HEX and map files.

The second build runs under a malloc that hands out blocks in random address order
(kv_shuffle_alloc.so), so that an output that follows host addresses differs. The list files'
headers carry the time of the compile; that one line is left out of the comparison. One line per
program and level; the last line counts them. The exit status is 1 when any program differed or
did not build.

Usage: check-determinism.py [--build DIR] [--levels=-Ohz,-On] [--programs] [--seeds FILE]
                            [--only SEED...] [--jobs N]
"""
import argparse
import concurrent.futures
import glob
import os
import re
import subprocess
import sys
import tempfile

import csmith_tier_a
import kv_run

PROGRAMS = os.path.join(csmith_tier_a.ROOT, "tests", "run", "programs")
# The time stamp of a list file's header ("29/Dec/2026  12:57:40").
LIST_TIME = re.compile(rb"\d\d/[A-Z][a-z][a-z]/\d{4}  \d\d:\d\d:\d\d")
LISTS = ("lA", "lC")
COMPARED = ("harness.o", "program.o", "harness.lA", "program.lA", "harness.lC", "program.lC", "program.elf",
            "program.hex", "program.map")


class Program:
    """A source with the options its two units are compiled with and the start-up and library
    it is linked with."""

    def __init__(self, name, source, options, model, include_dirs=()):
        self.name, self.source, self.options, self.model = name, source, options, model
        self.include_dirs = include_dirs


def small_programs():
    """The run programs, small code model with language extensions (the debug build's setting)."""
    found = []
    for source in sorted(glob.glob(os.path.join(PROGRAMS, "*.c")) + glob.glob(os.path.join(PROGRAMS, "*.cpp"))):
        name = os.path.splitext(os.path.basename(source))[0]
        language = ["--ec++"] if source.endswith(".cpp") else []
        found.append(Program(name, source, ["-e", *language], "small"))
    return found


def tier_a_programs(seeds, work):
    """The tier-A programs of the seeds, generated into the work directory, built as run-tier-a.py
    builds them."""
    found = []
    for seed in seeds:
        directory = os.path.join(work, "seed-%d" % seed)
        os.makedirs(directory)
        source = csmith_tier_a.generate(seed, directory)
        found.append(Program("seed %d" % seed, source, [csmith_tier_a.DATA_MODEL, *csmith_tier_a.PROGRAM_OPTIONS],
                             "medium", [csmith_tier_a.FRONT_END_HEADERS, csmith_tier_a.CSMITH_HEADERS]))
    return found


def build_once(build_dir, program, level, directory, preload):
    """Compiles the harness and the program with their list files and links them, each step in a
    process of its own; None, or what stopped the build."""
    binaries = os.path.join(build_dir, "bin")
    runtime = os.path.join(build_dir, "runtime", "stm8")
    os.makedirs(directory)
    environment = dict(os.environ, LD_PRELOAD=preload) if preload else None
    includes = [arg for include in (kv_run.HARNESS, *program.include_dirs) for arg in ("-I", include)]
    units = (("harness", os.path.join(kv_run.HARNESS, "harness.c"), []),
             ("program", program.source, [*program.options, "-Dmain=program_main"]))
    for unit, source, options in units:
        lists = [arg for kind in LISTS for arg in ("-" + kind, "%s.%s" % (unit, kind))]
        # Relative output names keep the list files' command lines the same in both directories.
        done = subprocess.run([os.path.join(binaries, "kvcstm8"), "--code_model=" + program.model, level, *includes,
                               *options, source, "-o", unit + ".o", *lists], cwd=directory, env=environment,
                              capture_output=True, text=True, errors="replace")
        if done.returncode != 0:
            return "kvcstm8 (%s): %s" % (unit, kv_run.first_line(done.stdout + done.stderr))
    startup = "startup_small.o" if program.model == "small" else "startup_far.o"
    done = subprocess.run([os.path.join(binaries, "stm8link"), "-o", "program.elf", "--hex", "program.hex", "--map",
                           "program.map", os.path.join(runtime, startup), "harness.o", "program.o",
                           os.path.join(runtime, "kvrt_%s.a" % program.model)], cwd=directory, env=environment,
                          capture_output=True, text=True, errors="replace")
    if done.returncode != 0:
        return "stm8link: %s" % kv_run.first_line(done.stderr)
    return None


def contents(path):
    with open(path, "rb") as f:
        data = f.read()
    return LIST_TIME.sub(b"", data) if path.endswith(LISTS) else data


def check(build_dir, program, level, work, shuffler):
    """None when both builds gave the same files, else what differed or stopped."""
    base = os.path.join(work, "%s%s" % (program.name.replace(" ", "-"), level))
    first, second = base + "-plain", base + "-shuffled"
    for directory, preload in ((first, None), (second, shuffler)):
        problem = build_once(build_dir, program, level, directory, preload)
        if problem:
            return problem
    differing = [name for name in COMPARED
                 if contents(os.path.join(first, name)) != contents(os.path.join(second, name))]
    return " and ".join(differing) + " differ" if differing else None


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--build", default=os.path.join(csmith_tier_a.ROOT, "build"))
    parser.add_argument("--levels", default="-Ohz,-On", help="comma-separated, e.g. --levels=-Ohs")
    parser.add_argument("--programs", action="store_true", help="the small run programs only, no tier-A seeds")
    parser.add_argument("--seeds", default=csmith_tier_a.SEED_LIST, help="the list of tier-A seeds")
    parser.add_argument("--only", nargs="*", type=int, default=[], help="these tier-A seeds only")
    parser.add_argument("--jobs", type=int, default=4)
    args = parser.parse_args()
    shuffler = os.path.join(args.build, "bin", "kv_shuffle_alloc.so")
    seeds = [] if args.programs else [seed for seed, _, _ in csmith_tier_a.read_seeds(args.seeds)
                                      if not args.only or seed in args.only]
    failed = passed = 0
    with tempfile.TemporaryDirectory(prefix="determinism-") as work, \
            concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        programs = small_programs() + tier_a_programs(seeds, work)
        runs = [(program, level, pool.submit(check, args.build, program, level, work, shuffler))
                for program in programs for level in args.levels.split(",")]
        for program, level, future in runs:
            problem = future.result()
            if problem:
                failed += 1
                print("%s %s: FAILED: %s" % (program.name, level, problem), flush=True)
            else:
                passed += 1
                print("%s %s: same" % (program.name, level), flush=True)
    print("%d the same, %d failed" % (passed, failed))
    return 1 if failed or not passed else 0


if __name__ == "__main__":
    sys.exit(main())
