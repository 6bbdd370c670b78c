#!/usr/bin/env python3
"""Front-end speed on the csmith corpus: each program is compiled once with `kvcstm8 --NCG`
(preprocessing and parsing into the intermediate language, no code), one at a time, and the
source lines of the programs that pass are divided by the wall time spent on them. Programs
that stop early are counted apart, since they were not parsed whole.

With --sdcc, the same programs are also run, in the same run and with the same headers and
macros, through `sdcc -mstm8 -E` (preprocessing only, less work than ours) and `sdcc -mstm8 -S`
(its whole compile to assembly, more work than ours: code generation and register allocation
included). Every figure is taken over the programs all the timed tools handled, so the lines
counted are the same for each. Lines are those of the generated .c files; the headers they
include are not counted."""
import argparse
import concurrent.futures
import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "csmith-corpus"))
import csmith_corpus  # noqa: E402

PEER_TIME_LIMIT_SECONDS = 60


def count_lines(path):
    with open(path, "rb") as source:
        return sum(1 for _ in source)


def timed(command):
    """(seconds, completed process), or (seconds, None) when the command ran out of time."""
    start = time.perf_counter()
    try:
        done = subprocess.run(command, capture_output=True, text=True, errors="replace",
                              timeout=PEER_TIME_LIMIT_SECONDS)
    except subprocess.TimeoutExpired:
        done = None
    return time.perf_counter() - start, done


def ours(kvcstm8, path):
    """Seconds spent, or None when the program stopped before its end."""
    seconds, stop = csmith_corpus.timed_run(kvcstm8, path, [])
    return None if stop is not None else seconds


def peer_command(sdcc, path, step, scratch):
    output = os.path.join(scratch, os.path.basename(path) + (".i" if step == "-E" else ".asm"))
    return [sdcc, "-mstm8", step, *csmith_corpus.RUNTIME_DEFINES, "-I", csmith_corpus.FREESTANDING_HEADERS,
            "-I", csmith_corpus.CSMITH_RUNTIME_HEADERS, path, "-o", output]


def peer(sdcc, path, step, scratch):
    """(seconds, whether sdcc accepted the program), or None when it ran out of time."""
    seconds, done = timed(peer_command(sdcc, path, step, scratch))
    return None if done is None else (seconds, done.returncode == 0)


def report(tool, timings):
    """The rate of a tool over the programs it handled among (lines, (seconds, handled) or None)."""
    handled = [(lines, result[0]) for lines, result in timings if result is not None and result[1]]
    lines = sum(lines for lines, _ in handled)
    seconds = sum(spent for _, spent in handled)
    print("  %-18s %4d programs, %7d lines in %8.3f s: %8.0f lines per second" %
          (tool + ":", len(handled), lines, seconds, lines / seconds if seconds else 0.0))


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--kvcstm8", required=True)
    parser.add_argument("--sdcc", help="also time this sdcc on the same programs (-mstm8 -E, then -mstm8 -S)")
    parser.add_argument("--seeds", default="1-200")
    parser.add_argument("--corpus-dir", help="where the generated programs are kept (default: a new temporary one)")
    parser.add_argument("--jobs", type=int, default=1,
                        help="programs timed at once (each tool still runs one program at a time per job)")
    args = parser.parse_args()

    directory = args.corpus_dir or tempfile.mkdtemp(prefix="csmith-bench-")
    csmith_corpus.prepare_directory(directory)
    scratch = tempfile.TemporaryDirectory(prefix="csmith-bench-peer-")
    seeds = csmith_corpus.parse_seeds(args.seeds)
    tools = ["kvcstm8 --NCG"] + (["sdcc -mstm8 -E", "sdcc -mstm8 -S"] if args.sdcc else [])

    def time_program(seed):
        """(lines, {tool: (seconds, handled) or None}) of one program."""
        path = os.path.join(directory, csmith_corpus.program_name("", seed) + ".c")
        if not os.path.exists(path):
            csmith_corpus.generate("", seed, directory)
        spent = ours(args.kvcstm8, path)
        seconds = {"kvcstm8 --NCG": None if spent is None else (spent, True)}
        if args.sdcc:
            seconds["sdcc -mstm8 -E"] = peer(args.sdcc, path, "-E", scratch.name)
            seconds["sdcc -mstm8 -S"] = peer(args.sdcc, path, "-S", scratch.name)
        return count_lines(path), seconds

    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        timings = list(pool.map(time_program, seeds))

    print("corpus: %d programs in %s" % (len(seeds), directory))
    if args.sdcc:
        timed_out = sum(1 for _, seconds in timings if seconds["sdcc -mstm8 -S"] is None)
        print("sdcc -mstm8 -S ran out of its %d s on %d programs (not timed)" % (PEER_TIME_LIMIT_SECONDS, timed_out))
    print("each tool over the programs it handled (ours: no error, no internal error; sdcc: exit 0):")
    for tool in tools:
        report(tool, [(lines, seconds[tool]) for lines, seconds in timings])
    if args.sdcc:
        # sdcc rejects many csmith programs (structures passed by value, qualifier mismatches
        # it takes for errors) after reading them whole; its time on them still counts its front end.
        print("sdcc over every program it finished, accepted or rejected:")
        for tool in tools[1:]:
            report(tool, [(lines, seconds[tool] and (seconds[tool][0], True)) for lines, seconds in timings])
        print("every tool over the programs all of them handled:")
        common = [(lines, seconds) for lines, seconds in timings
                  if all(seconds[tool] is not None and seconds[tool][1] for tool in tools)]
        for tool in tools:
            report(tool, [(lines, seconds[tool]) for lines, seconds in common])
    return 0


if __name__ == "__main__":
    sys.exit(main())
