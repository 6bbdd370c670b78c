#!/usr/bin/env python3
"""What code sharing (cross-jump and cross-call) saves on the size corpus, and that it keeps
every program's results: each benchmark of run_bench.py (the three kernels and the first tier-A
csmith programs) is built by kvcstm8 at one level (-Ohz unless --level says another) as it is
and with "#pragma optimize=no_crossjump no_crosscall" in front of every function definition,
both images run on sstm8 and on the project's core and are checked against the expected output.
Prints the module bytes of both builds, the bytes sharing saved, and (--sdcc) the peer's module
bytes with --opt-code-size beside them. Ends with a line saying whether sharing never made a
module larger and every program gave its expected output both ways.

Usage: tools/bench/sharing_sizes.py [--sdcc] [--build DIR] [--csmith N] [--level=-Oh]
"""
import argparse
import os
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import run_bench  # noqa: E402

UNSHARED = "#pragma optimize=no_crossjump no_crosscall"


def skip_literal(text, at):
    """The index after the string or character literal opening at `at`."""
    quote, at = text[at], at + 1
    while at < len(text) and text[at] != quote:
        at += 2 if text[at] == "\\" else 1
    return at + 1


def without_sharing(text):
    """The source with the pragma on a line of its own before every function definition: a
    top-level brace that follows a closing parenthesis opens a body, and its declaration starts
    after the previous top-level semicolon, brace or preprocessor line."""
    out, depth, start, last, at = [], 0, 0, "", 0
    declaration = 0  # where the current top-level declaration starts
    line_start = True  # nothing but blanks since the last line end
    while at < len(text):
        c = text[at]
        if text.startswith("//", at) or (c == "#" and line_start):
            # A line comment, or a directive with its continuation lines.
            while True:
                end = text.find("\n", at)
                at = len(text) if end < 0 else end + 1
                if end < 0 or c != "#" or not text[:end].endswith("\\"):
                    break
            if c == "#" and depth == 0:
                declaration = at
            line_start = True
            continue
        if text.startswith("/*", at):
            at = text.index("*/", at) + 2
            continue
        if c in "\"'":
            at, last, line_start = skip_literal(text, at), c, False
            continue
        if c == "{":
            if depth == 0 and last == ")":
                out.append(text[start:declaration])
                out.append("\n%s\n" % UNSHARED)
                start = declaration
            depth += 1
        elif c == "}":
            depth -= 1
            if depth == 0:
                declaration = at + 1
        elif c == ";" and depth == 0:
            declaration = at + 1
        if c == "\n":
            line_start = True
        elif not c.isspace():
            last, line_start = c, False
        at += 1
    out.append(text[start:])
    return "".join(out)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--sdcc", action="store_true", help="also build the peer's images for the size column")
    parser.add_argument("--build", default=os.path.join(run_bench.peer_run.ROOT, "build"), help="the build tree")
    parser.add_argument("--csmith", type=int, default=10, help="tier-A programs to include")
    parser.add_argument("--level", default="-Ohz", help="kvcstm8's optimisation level for both builds")
    args = parser.parse_args()
    stm8trace = os.path.join(args.build, "bin", "stm8trace")
    print("%-16s %10s %10s %8s %10s" % ("benchmark", "shared", "unshared", "saved", "sdcc"))
    sound = True
    with tempfile.TemporaryDirectory() as work:
        for benchmark in run_bench.benchmarks(args.csmith, work):
            with open(benchmark.source, errors="replace") as f:
                text = f.read()
            unshared_source = os.path.join(work, benchmark.name + "-unshared.c")
            with open(unshared_source, "w") as f:
                f.write(without_sharing(text))
            unshared = run_bench.Benchmark(benchmark.name, unshared_source, benchmark.expected,
                                           benchmark.options, benchmark.include_dirs)
            # Headers next to the source stay reachable from the rewritten copy.
            unshared.include_dirs.append(os.path.dirname(benchmark.source))
            results = [run_bench.our_figures(b, args.level, args.build, tempfile.mkdtemp(dir=work))
                       for b in (benchmark, unshared)]
            peer = (run_bench.peer_figures(benchmark, "size", stm8trace, tempfile.mkdtemp(dir=work))
                    if args.sdcc else None)
            problems = [figures.problem for figures in results if figures.problem]
            if problems:
                sound = False
                print("%-16s %s" % (benchmark.name, "; ".join(problems)), flush=True)
                continue
            shared, plain = results[0].module, results[1].module
            sound = sound and shared <= plain
            print("%-16s %10d %10d %8d %10s" % (benchmark.name, shared, plain, plain - shared,
                                                 run_bench.cell(peer.module) if peer else "-"), flush=True)
    print("sharing never grew a module and kept every result" if sound else "SHARING FAULT (see above)")
    return 0 if sound else 1


if __name__ == "__main__":
    sys.exit(main())
