#!/usr/bin/env python3
"""Runs the programs of the csmith corpus (tools/csmith-corpus: csmith's defaults and the
further feature sets) built by kvcstm8 at several optimization levels on the project's
simulator core, and checks that every level prints the same output and checksum.

Each program is generated from its feature set and seed, built with the run harness at each
level and run to its end as run-tier-a.py does. A program whose image the device cannot hold
at some level is counted apart, so is one whose stack grows out of its block into the data
below at some level, and one that runs into the step limit at every level; any other stop, a
run without a checksum or outputs that differ between levels fail. One line per program; the
last lines count them and group the failures by their first stop, the most frequent first.
The exit status is 1 when any program failed.

Usage: run-tier-b.py [--build DIR] [--levels=-Ohz,-Ohs,-On] [--programs FILE] [--only NAME...]
                     [--default-seeds 1-200] [--feature-seeds 1-40] [--jobs N]
"""
import argparse
import collections
import concurrent.futures
import os
import re
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(HERE), "csmith-corpus"))

import csmith_corpus  # noqa: E402
import csmith_tier_a  # noqa: E402
import kv_run  # noqa: E402

# The harness calls the program's main without arguments, and the device has no C library's
# abort for the paranoid set's assertions.
CSMITH_OPTIONS = ["--no-argc"]
PROGRAM_OPTIONS = [*csmith_corpus.RUNTIME_DEFINES, "-DNDEBUG"]
CHECKSUM = re.compile(r"^checksum = [0-9A-F]+$", re.M)
# Names, paths, addresses and counts in a stop are not part of its class.
DETAIL = re.compile(r"'[^']*'|\"[^\"]*\"|/\S+|0x[0-9A-Fa-f]+|\b\d+\b")


def corpus(default_seeds, feature_seeds):
    """[(name, feature set, seed)]: the defaults' seeds, then each further set's."""
    programs = []
    for feature_set in sorted(csmith_corpus.FEATURE_SETS):
        seeds = csmith_corpus.parse_seeds(feature_seeds if feature_set else default_seeds)
        programs += [(csmith_corpus.program_name(feature_set, seed), feature_set, seed) for seed in seeds]
    return programs


def read_names(path):
    with open(path) as lines:
        return [line.split("#")[0].strip() for line in lines if line.split("#")[0].strip()]


def run_level(build, work, name, feature_set, seed, level):
    """The printed text, or the RunError that stopped the level."""
    directory = os.path.join(work, name)
    try:
        return kv_run.build_and_run(build, os.path.join(work, name + ".c"), directory, level,
                                    [csmith_corpus.FREESTANDING_HEADERS, csmith_corpus.CSMITH_RUNTIME_HEADERS],
                                    PROGRAM_OPTIONS)
    except kv_run.RunError as error:
        return error


def judge(levels, results, feature_set):
    """("ok" | "too large" | "stack too large" | "too long" | "failed", detail, failure class) of
    one program's levels."""
    errors = [(level, result) for level, result in zip(levels, results) if isinstance(result, kv_run.RunError)]
    # A stop of the compiler or the run at one level is a fault even where another level's image
    # does not fit the device: only the levels' own size, stack and step limits excuse a program.
    faults = [(level, error) for level, error in errors
              if not (error.too_large or error.stack_too_large or error.too_long)]
    if faults:
        level, error = faults[0]
        return "failed", "%s: %s" % (level, error), DETAIL.sub("N", str(error))
    too_large = [(level, error) for level, error in errors if error.too_large]
    if too_large:
        level, error = too_large[0]
        return "too large", "%s: %s" % (level, error), None
    stack_too_large = [(level, error) for level, error in errors if error.stack_too_large]
    if stack_too_large:
        level, error = stack_too_large[0]
        return "stack too large", "%s: %s" % (level, error), None
    # A program that runs into the step limit at every level says nothing of the compiler; one
    # that ends at another level does.
    if errors and len(errors) == len(levels) and all(error.too_long for _, error in errors):
        return "too long", "%s at every level" % errors[0][1], None
    if errors:
        level, error = errors[0]
        return "failed", "%s: %s" % (level, error), DETAIL.sub("N", str(error))
    if len(set(results)) > 1:
        shown = ", ".join("%s %s" % (level, (CHECKSUM.search(text) or [text[-40:]])[0].split(" = ")[-1])
                          for level, text in zip(levels, results))
        return "failed", "outputs differ: " + shown, "outputs differ between levels"
    # csmith's --no-checksum (the floating-point set) prints no checksum: equal output is all.
    if not CHECKSUM.search(results[0]) and "--no-checksum" not in csmith_corpus.FEATURE_SETS[feature_set]:
        return "failed", "printed no checksum: %r" % results[0][:80], "printed no checksum"
    return "ok", "", None


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=os.path.join(csmith_tier_a.ROOT, "build"))
    parser.add_argument("--levels", default="-Ohz,-Ohs,-On", help="comma-separated, e.g. --levels=-Ohz,-On")
    parser.add_argument("--default-seeds", default="1-200", help="seeds of csmith's default feature set")
    parser.add_argument("--feature-seeds", default="1-40", help="seeds of each further feature set")
    parser.add_argument("--programs", help="a file naming the programs to run (csmith-SEED, csmith-SET-SEED)")
    parser.add_argument("--only", nargs="*", default=[], help="the programs to run, by name")
    parser.add_argument("--jobs", type=int, default=4)
    args = parser.parse_args()
    wanted = set(args.only) | set(read_names(args.programs) if args.programs else [])
    programs = [program for program in corpus(args.default_seeds, args.feature_seeds)
                if not wanted or program[0] in wanted]
    levels = args.levels.split(",")
    counts = collections.Counter()
    failures = collections.defaultdict(list)
    with tempfile.TemporaryDirectory(prefix="tier-b-") as work, \
            concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        csmith_corpus.prepare_directory(work)
        generated = pool.map(lambda program: csmith_corpus.generate(program[1], program[2], work, CSMITH_OPTIONS), programs)
        for (name, _, _), _ in zip(programs, generated):
            os.makedirs(os.path.join(work, name))
        runs = [(name, feature_set, [pool.submit(run_level, args.build, work, name, feature_set, seed, level) for level in levels])
                for name, feature_set, seed in programs]
        for name, feature_set, futures in runs:
            verdict, detail, group = judge(levels, [future.result() for future in futures], feature_set)
            counts[verdict] += 1
            if group:
                failures[group].append(name)
            print("%s: %s%s" % (name, "FAILED" if verdict == "failed" else verdict, ": " + detail if detail else ""),
                  flush=True)
    print("%d passed, %d failed, %d too large for the device, %d whose stack does not fit, "
          "%d without an end within the step limit" %
          (counts["ok"], counts["failed"], counts["too large"], counts["stack too large"], counts["too long"]))
    for group, names in sorted(failures.items(), key=lambda item: (-len(item[1]), item[0])):
        print("%4d  %s  (%s)" % (len(names), group, " ".join(names[:5])))
    return 1 if counts["failed"] or not counts["ok"] else 0


if __name__ == "__main__":
    sys.exit(main())
