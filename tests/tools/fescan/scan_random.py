#!/usr/bin/env python3
"""Bounded random test of the front end's scanner, run through fescan.

The scanner's whole-program inputs and a set of hostile sources (NUL bytes, bytes that are
not UTF-8, a line of a megabyte, unclosed comments and literals, splices and trigraphs at
the end of the file) are scanned in every language mode and as preprocessed output; then
random changes of them are. A run fails when fescan dies from a signal, a sanitizer reports,
it ends with a status other than 0 or 2, it stops with an internal error other than a piece
that is not built yet, or it takes longer than the time limit.

    scan_random.py --fescan build/bin/fescan --inputs tests/e2e/frontend --runs 300
"""

import argparse
import os
import random
import subprocess
import sys
import tempfile

TIME_LIMIT = 60
MODES = [[], ["--c99"], ["--gnu"], ["--kr"], ["--strict"], ["--cplusplus"], ["--cplusplus", "--gnu"],
         ["--misra=1,3,4,5,6,14,72,109,110,111"]]
PIECES = [b"\0", b"\\\n", b"??/\n", b"??=", b"/*", b"*/", b"//", b"\"", b"'", b"\xff", b"\xc3", b"\xe2\x82",
          b"\\u00", b"\\U0001F600", b"0x", b"1e+", b".", b"#", b"%:", b"<::", b"\r", b"\x1a", b"L\"", b"\t\v\f"]


def hostile_sources():
    yield b"int a;\0int b;\n"
    yield b"char *s = \"\xff\xfe\x80\";\n\xc3\x28 x;\n"
    yield b"/* never closed\n\n"
    yield b"\"never closed\n'x\n"
    yield b"int a = 1 \\\n"
    yield b"a ??/\n"
    yield b"\\u0061 \\U00010000 \\u12\n"
    yield b"\"a\" L\"b\" \"c\"\n" * 50


def run(fescan, source, arguments, directory):
    path = os.path.join(directory, "input.c")
    with open(path, "wb") as out:
        out.write(source)
    command = [fescan] + arguments + [path]
    try:
        result = subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, timeout=TIME_LIMIT)
    except subprocess.TimeoutExpired:
        return "took longer than %d s" % TIME_LIMIT
    report = result.stderr.decode("utf-8", "replace")
    if result.returncode < 0:
        return "died from signal %d" % -result.returncode
    if "Sanitizer" in report or "runtime error" in report:
        return "sanitizer report:\n" + report[-2000:]
    if "Internal error" in report and "not built yet" not in report:
        return "internal error:\n" + report[-2000:]
    if result.returncode not in (0, 2):
        return "status %d:\n%s" % (result.returncode, report[-2000:])
    return None


def mutate(rng, source):
    data = bytearray(source)
    for _ in range(rng.randint(1, 8)):
        at = rng.randint(0, len(data))
        choice = rng.random()
        if choice < 0.5:
            data[at:at] = rng.choice(PIECES)
        elif choice < 0.8 and data:
            del data[at:at + rng.randint(1, 8)]
        else:
            data[at:at] = bytes(rng.randint(0, 255) for _ in range(rng.randint(1, 6)))
    return bytes(data)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--fescan", required=True)
    parser.add_argument("--inputs", required=True)
    parser.add_argument("--runs", type=int, default=300)
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()
    seeds = list(hostile_sources())
    # A line of a megabyte is scanned once plainly and once as preprocessed output; it is not
    # changed at random, since every message about it would echo the whole line.
    long_line = b"x" * (1 << 20) + b" + y\n"
    for name in sorted(os.listdir(args.inputs)):
        if name.startswith("scan-") and name.endswith(".c"):
            with open(os.path.join(args.inputs, name), "rb") as source:
                seeds.append(source.read())
    rng = random.Random(args.seed)
    failures = 0
    with tempfile.TemporaryDirectory() as directory:
        output = os.path.join(directory, "out.i")
        cases = [(seed, mode) for seed in seeds for mode in MODES]
        cases += [(seed, ["--preprocess=nl", output]) for seed in seeds]
        cases += [(long_line, []), (long_line, ["--preprocess=nl", output])]
        cases += [(mutate(rng, rng.choice(seeds)), rng.choice(MODES + [["--preprocess=nl", output]]))
                  for _ in range(args.runs)]
        for number, (source, mode) in enumerate(cases):
            problem = run(args.fescan, source, mode, directory)
            if problem:
                failures += 1
                kept = os.path.join(tempfile.gettempdir(), "scan_random_failure_%d.c" % number)
                with open(kept, "wb") as out:
                    out.write(source)
                print("run %d (%s): %s (input kept in %s)" % (number, " ".join(mode), problem, kept))
    print("%d runs, %d failures" % (len(cases), failures))
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
