#!/usr/bin/env python3
"""A bounded mutation run of the compiler's front end on faulty input.

Each case takes one source file, applies one to three mutations (a line deleted, repeated, cut
short, swapped with the next one, a token dropped) and compiles the result with `kvcstm8 --NCG`
in one of the language modes of its kind (C: plain, VLAs, extended; C++: exceptions on, off,
extended; Embedded C++: plain, extended). Faulty input must draw error messages, never a fault:
an internal error other than a "not built yet" seam, an assertion, a crash or a time-out.

Faults are grouped by the routine the message names (or the crash signal); the smallest input of
each group is kept in the output directory, with the command that shows it. The run is
reproducible from its seed. `--reduce FILE` shrinks one saved input while it still shows the same
fault group (chunks of lines, then single tokens)."""
import argparse
import collections
import concurrent.futures
import os
import random
import re
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
FREESTANDING_HEADERS = os.path.join(HERE, "..", "csmith-corpus", "include")
TIME_LIMIT_SECONDS = 20

C_MODES = [[], ["--vla"], ["-e"]]
CPLUSPLUS_MODES = [["--c++"], ["--c++", "--no_exceptions"], ["--c++", "-e"], ["--ec++"], ["--ec++", "-e"]]

# Only the compiler's own message lines: the source lines it echoes may quote such a message.
INTERNAL_ERROR = re.compile(r'^(?:"[^"\n]*",\d+\s+)?Internal error: (?:\[[^\]]*\]: )?(.*)', re.MULTILINE)
NOT_BUILT = "not built yet"
QUOTED = re.compile(r'"[^"]*"')
# A crash report names the faulting address, which moves from run to run.
ADDRESS = re.compile(r"\b(?:0x)?[0-9A-Fa-f]{8,}\b")
TOKEN = re.compile(r'"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'|[A-Za-z_]\w*|\d[\w.]*|::|->|<<|>>|&&|\|\||[^\s\w]')


def modes_of(path):
    return C_MODES if path.endswith(".c") else CPLUSPLUS_MODES


def mutate(lines, rng):
    """One mutation of a list of lines (each with its newline)."""
    if not lines:
        return lines
    at = rng.randrange(len(lines))
    kind = rng.choice(["delete", "repeat", "cut", "swap", "drop-token"])
    line = lines[at]
    if kind == "delete":
        return lines[:at] + lines[at + 1:]
    if kind == "repeat":
        return lines[:at + 1] + [line] + lines[at + 1:]
    if kind == "cut":
        return lines[:at] + [line[:rng.randrange(len(line) + 1)].rstrip("\n") + "\n"] + lines[at + 1:]
    if kind == "swap":
        return lines[:at] + lines[at + 1:at + 2] + [line] + lines[at + 2:]
    tokens = list(TOKEN.finditer(line))
    if not tokens:
        return lines
    token = rng.choice(tokens)
    return lines[:at] + [line[:token.start()] + line[token.end():]] + lines[at + 1:]


def command(compiler, path, options, source_dir):
    return [compiler, "--NCG", "--no_wrap_diagnostics", *options, "-I", FREESTANDING_HEADERS, "-I", source_dir, path]


def fault_of(compiler, path, options, source_dir):
    """None when the compiler handled the input (with or without errors), else the fault's group."""
    try:
        done = subprocess.run(command(compiler, path, options, source_dir), capture_output=True, text=True,
                              errors="replace", timeout=TIME_LIMIT_SECONDS)
    except subprocess.TimeoutExpired:
        return "time-out"
    if done.returncode < 0:
        return "crash: signal %d" % -done.returncode
    internal = INTERNAL_ERROR.search(done.stdout + done.stderr)
    if internal:
        message = internal.group(1).strip()
        return None if NOT_BUILT in message else ADDRESS.sub("ADDRESS", QUOTED.sub('"..."', message))
    if done.returncode > 3:
        return "exit status %d" % done.returncode
    return None


def run_case(compiler, sources, seed, scratch):
    rng = random.Random(seed)
    source = rng.choice(sources)
    with open(source, errors="replace") as text:
        lines = text.readlines()
    for _ in range(rng.randint(1, 3)):
        lines = mutate(lines, rng)
    options = rng.choice(modes_of(source))
    path = os.path.join(scratch, "case-%d%s" % (seed, os.path.splitext(source)[1]))
    with open(path, "w") as out:
        out.writelines(lines)
    fault = fault_of(compiler, path, options, os.path.dirname(source))
    if fault is None:
        os.remove(path)
    return seed, source, options, path, fault


def keep_smallest(found, output, case):
    """The group's smallest input goes to the output directory."""
    seed, source, options, path, fault = case
    best = found.get(fault)
    size = os.path.getsize(path)
    if best is None or size < best[0]:
        key = "fault-%d" % len(found) if best is None else best[1]
        ext = os.path.splitext(path)[1]
        with open(path) as text, open(os.path.join(output, key + ext), "w") as out:
            out.write(text.read())
        with open(os.path.join(output, key + ".txt"), "w") as note:
            note.write("%s\nfrom %s (case %d)\noptions: %s\n-I %s\n" % (fault, source, seed, " ".join(options),
                                                                       os.path.dirname(source)))
        found[fault] = (size, key)
    os.remove(path)


def run(args):
    sources = [path for path in args.files if path.endswith((".c", ".cpp"))]
    os.makedirs(args.output, exist_ok=True)
    counts = collections.Counter()
    found = {}
    with tempfile.TemporaryDirectory(prefix="mutation-run-") as scratch, \
            concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        seeds = range(args.seed, args.seed + args.cases)
        for case in pool.map(lambda seed: run_case(args.kvcstm8, sources, seed, scratch), seeds):
            if case[4] is not None:
                counts[case[4]] += 1
                keep_smallest(found, args.output, case)
    print("%d cases from %d files, %d faults in %d groups" % (args.cases, len(sources), sum(counts.values()),
                                                             len(counts)))
    for fault, count in counts.most_common():
        print("%5d  %s  (%s)" % (count, fault, found[fault][1]))


def reduce(args):
    """Shrinks a saved input while it keeps the fault group of its note."""
    base = os.path.splitext(args.reduce)[0]
    with open(base + ".txt") as note:
        fault, _, options_line, include_line = note.read().splitlines()[:4]
    options = options_line.partition(": ")[2].split()
    source_dir = include_line.partition(" ")[2]
    ext = os.path.splitext(args.reduce)[1]
    with open(args.reduce) as text:
        lines = text.readlines()

    def still_fails(candidate):
        with tempfile.NamedTemporaryFile("w", suffix=ext, delete=False) as out:
            out.writelines(candidate)
        try:
            return fault_of(args.kvcstm8, out.name, options, source_dir) == fault
        finally:
            os.remove(out.name)

    chunk = max(1, len(lines) // 2)
    while chunk >= 1:
        at = 0
        while at < len(lines):
            candidate = lines[:at] + lines[at + chunk:]
            if still_fails(candidate):
                lines = candidate
            else:
                at += chunk
        chunk //= 2
    for index in range(len(lines)):
        while True:
            shorter = [lines[index][:t.start()] + lines[index][t.end():] for t in TOKEN.finditer(lines[index])]
            better = next((line for line in shorter if still_fails(lines[:index] + [line] + lines[index + 1:])), None)
            if better is None:
                break
            lines[index] = better
    sys.stdout.writelines(line for line in lines if line.strip())


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--kvcstm8", required=True, help="the compiler to run")
    parser.add_argument("--cases", type=int, default=1000, help="number of mutated inputs to compile")
    parser.add_argument("--seed", type=int, default=1, help="first case's seed (case N uses seed + N)")
    parser.add_argument("--jobs", type=int, default=3)
    parser.add_argument("--output", default="mutation-faults", help="directory for the faults' inputs")
    parser.add_argument("--reduce", help="a saved fault input to shrink (its .txt note beside it)")
    parser.add_argument("files", nargs="*", help="C (.c) and C++ (.cpp) sources to mutate")
    args = parser.parse_args()
    if args.reduce:
        reduce(args)
    else:
        run(args)


if __name__ == "__main__":
    main()
