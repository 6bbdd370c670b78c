#!/usr/bin/env python3
"""A bounded mutation run of the compiler's front end on faulty input.

Each case takes one source file, applies one to three (--most) mutations (a line deleted, repeated, cut
short, swapped with the next one, a token dropped; with --wide also the file ended early, a byte with
one bit flipped, and a token repeated, brought in from elsewhere in the file or swapped with the next)
and compiles the result with `kvcstm8 --NCG`
in one of the language modes of its kind (C: plain, VLAs, extended; C++: exceptions on, off,
extended; Embedded C++: plain, extended). Faulty input must draw error messages, never a fault:
an internal error other than a "not built yet" seam, an assertion, a crash, a time-out, or (with a
compiler built with the sanitizers) a sanitizer's report. The "not built yet" seams are counted
apart.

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

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "csmith-corpus"))
import csmith_corpus  # noqa: E402

TIME_LIMIT_SECONDS = 20
# A report of AddressSanitizer or UndefinedBehaviorSanitizer, whatever the exit status it leaves.
SANITIZER_REPORT = re.compile(r"ERROR: AddressSanitizer: ([\w-]+)|runtime error: (.*)")

C_MODES = [[], ["--vla"], ["-e"]]
CPLUSPLUS_MODES = [["--c++"], ["--c++", "--no_exceptions"], ["--c++", "-e"], ["--ec++"], ["--ec++", "-e"]]

NOT_BUILT = "not built yet"
# A crash report names the faulting address, which moves from run to run.
ADDRESS = re.compile(r"\b(?:0x)?[0-9A-Fa-f]{8,}\b")
TOKEN = re.compile(r'"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'|[A-Za-z_]\w*|\d[\w.]*|::|->|<<|>>|&&|\|\||[^\s\w]')


def modes_of(path):
    return C_MODES if path.endswith(".c") else CPLUSPLUS_MODES


LINE_MUTATIONS = ["delete", "repeat", "cut", "swap"]
# The wider set: the file ends inside a construct, and tokens are repeated, moved in from
# elsewhere in the file or swapped with their neighbour.
TOKEN_MUTATIONS = ["drop-token", "truncate", "repeat-token", "insert-token", "swap-tokens", "flip-bit"]


def mutate_line(lines, at, kind, rng):
    line = lines[at]
    if kind == "delete":
        return lines[:at] + lines[at + 1:]
    if kind == "repeat":
        return lines[:at + 1] + [line] + lines[at + 1:]
    if kind == "cut":
        return lines[:at] + [line[:rng.randrange(len(line) + 1)].rstrip("\n") + "\n"] + lines[at + 1:]
    if kind == "truncate":
        return lines[:at] + [line[:rng.randrange(len(line) + 1)]]
    return lines[:at] + lines[at + 1:at + 2] + [line] + lines[at + 2:]


def flip_bit(lines, at, rng):
    """One bit of one byte of the line flipped (the file is read byte for byte, as Latin-1)."""
    line = lines[at]
    if not line:
        return lines
    index = rng.randrange(len(line))
    flipped = chr(ord(line[index]) ^ (1 << rng.randrange(8)))
    return lines[:at] + [line[:index] + flipped + line[index + 1:]] + lines[at + 1:]


def mutate_tokens(lines, at, kind, rng):
    line = lines[at]
    tokens = list(TOKEN.finditer(line))
    if not tokens:
        return lines
    index = rng.randrange(len(tokens))
    token = tokens[index]
    if kind == "drop-token":
        changed = line[:token.start()] + line[token.end():]
    elif kind == "repeat-token":
        changed = line[:token.end()] + " " + token.group() + line[token.end():]
    elif kind == "insert-token":
        donors = list(TOKEN.finditer(rng.choice(lines)))
        if not donors:
            return lines
        changed = line[:token.start()] + rng.choice(donors).group() + " " + line[token.start():]
    else:
        if index + 1 >= len(tokens):
            return lines
        following = tokens[index + 1]
        changed = (line[:token.start()] + following.group() + line[token.end():following.start()] + token.group() +
                   line[following.end():])
    return lines[:at] + [changed] + lines[at + 1:]


def mutate(lines, rng, kinds):
    """One mutation of a list of lines (each with its newline)."""
    if not lines:
        return lines
    at = rng.randrange(len(lines))
    kind = rng.choice(kinds)
    if kind in LINE_MUTATIONS or kind == "truncate":
        return mutate_line(lines, at, kind, rng)
    if kind == "flip-bit":
        return flip_bit(lines, at, rng)
    return mutate_tokens(lines, at, kind, rng)


def command(compiler, path, options, source_dir):
    return csmith_corpus.front_end_command(compiler, path, options, [source_dir])


def fault_of(compiler, path, options, source_dir, time_limit=TIME_LIMIT_SECONDS):
    """None when the compiler handled the input (with or without errors), NOT_BUILT when it
    stopped at a seam, else the fault's group."""
    environment = dict(os.environ, ASAN_OPTIONS="detect_leaks=0", UBSAN_OPTIONS="print_stacktrace=1")
    try:
        done = subprocess.run(command(compiler, path, options, source_dir), capture_output=True, text=True,
                              errors="replace", timeout=time_limit, env=environment)
    except subprocess.TimeoutExpired:
        return "time-out"
    report = SANITIZER_REPORT.search(done.stderr)
    if report:
        return "sanitizer: " + ADDRESS.sub("ADDRESS", report.group(1) or report.group(2)).strip()
    if done.returncode < 0:
        return "crash: signal %d" % -done.returncode
    internal = csmith_corpus.INTERNAL_ERROR.search(done.stdout + done.stderr)
    if internal:
        message = internal.group(1).strip()
        return NOT_BUILT if NOT_BUILT in message else ADDRESS.sub("ADDRESS", csmith_corpus.QUOTED.sub('"..."', message))
    if done.returncode > 3:
        return "exit status %d" % done.returncode
    return None


def run_case(compiler, sources, seed, scratch, kinds, most, extra_options, time_limit):
    rng = random.Random(seed)
    source = rng.choice(sources)
    with open(source, encoding="latin-1", newline="") as text:
        lines = text.readlines()
    for _ in range(rng.randint(1, most)):
        lines = mutate(lines, rng, kinds)
    options = rng.choice(modes_of(source)) + extra_options
    path = os.path.join(scratch, "case-%d%s" % (seed, os.path.splitext(source)[1]))
    with open(path, "w", encoding="latin-1", newline="") as out:
        out.writelines(lines)
    fault = fault_of(compiler, path, options, os.path.dirname(source), time_limit)
    if fault is None or fault == NOT_BUILT:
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
        with open(path, "rb") as text, open(os.path.join(output, key + ext), "wb") as out:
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
    seams = 0
    found = {}
    with tempfile.TemporaryDirectory(prefix="mutation-run-") as scratch, \
            concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        seeds = range(args.seed, args.seed + args.cases)
        kinds = LINE_MUTATIONS + ["drop-token"] if not args.wide else LINE_MUTATIONS + TOKEN_MUTATIONS
        for case in pool.map(lambda seed: run_case(args.kvcstm8, sources, seed, scratch, kinds, args.most, args.option,
                                                   args.time_limit), seeds):
            if case[4] == NOT_BUILT:
                seams += 1
            elif case[4] is not None:
                counts[case[4]] += 1
                keep_smallest(found, args.output, case)
    print("%d cases from %d files, %d faults in %d groups, %d stopped at a seam not built yet" %
          (args.cases, len(sources), sum(counts.values()), len(counts), seams))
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
    parser.add_argument("--option", action="append", default=[],
                        help="a further compiler option for every case, e.g. --option=-I/usr/include/csmith")
    parser.add_argument("--most", type=int, default=3, help="most mutations of one case (at least one)")
    parser.add_argument("--time-limit", type=float, default=TIME_LIMIT_SECONDS, help="seconds one case may take")
    parser.add_argument("--wide", action="store_true",
                        help="also end the file early and repeat, insert or swap tokens")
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
