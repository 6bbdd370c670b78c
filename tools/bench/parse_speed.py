#!/usr/bin/env python3
"""Front-end speed on the csmith corpus: each program is compiled once with `kvcstm8 --NCG`
(preprocessing and parsing, no code), one at a time, and the source lines of the programs
that pass are divided by the wall time spent on them. Programs that stop early are counted
apart, since they were not parsed whole. Also writes the programs to a directory so that
other compilers can be timed on the same files."""
import argparse
import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "csmith-corpus"))
import csmith_corpus  # noqa: E402


def count_lines(path):
    with open(path, "rb") as source:
        return sum(1 for _ in source)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--kvcstm8", required=True)
    parser.add_argument("--seeds", default="1-200")
    parser.add_argument("--corpus-dir", help="where the generated programs are kept (default: a new temporary one)")
    args = parser.parse_args()

    directory = args.corpus_dir or tempfile.mkdtemp(prefix="csmith-bench-")
    csmith_corpus.prepare_directory(directory)
    passed_lines = passed_seconds = 0.0
    stopped = 0
    seeds = csmith_corpus.parse_seeds(args.seeds)
    for seed in seeds:
        path = os.path.join(directory, "csmith-%d.c" % seed)
        if not os.path.exists(path):
            csmith_corpus.generate(seed, directory)
        start = time.perf_counter()
        done = subprocess.run(csmith_corpus.compile_command(args.kvcstm8, path), capture_output=True, text=True,
                              errors="replace")
        seconds = time.perf_counter() - start
        if csmith_corpus.first_stop(done.returncode, done.stdout + done.stderr) is None:
            passed_lines += count_lines(path)
            passed_seconds += seconds
        else:
            stopped += 1
    print("corpus: %d programs in %s" % (len(seeds), directory))
    print("stopped before the end (not timed): %d" % stopped)
    if passed_seconds:
        print("parsed whole: %d programs, %d source lines in %.3f s: %.0f lines per second" %
              (len(seeds) - stopped, passed_lines, passed_seconds, passed_lines / passed_seconds))
    return 0


if __name__ == "__main__":
    sys.exit(main())
