#!/usr/bin/env python3
"""How the front end's time grows with the size of shapes that generated C has: a switch of N
case labels, a comma expression of N operands, N nested blocks each with a declaration, a
chain of N function-like macros, and a floating constant of 64 * N digits. Each shape is made
at N = 1,000, 2,000, 4,000, 8,000 and 16,000 and compiled with `kvcstm8 --NCG` (reading,
checking and lowering, no code) and with `gcc -fsyntax-only` in the same run; the best of a few
runs is taken. The table gives the seconds and the growth per doubling of N (2.0 is linear,
4.0 quadratic); --check fails when a shape of ours grows by more than --max-growth per doubling
or the 8,000-case switch takes longer than --max-switch seconds."""
import argparse
import os
import subprocess
import sys
import tempfile
import time

SIZES = [1000, 2000, 4000, 8000, 16000]
TIME_LIMIT_SECONDS = 120


def switch_shape(n):
    cases = "".join("  case %d: return %d;\n" % (i, i % 7) for i in range(n))
    return "int f(int x) {\n switch (x) {\n%s }\n return -1;\n}\n" % cases


def comma_shape(n):
    # Operands with an effect, as generated code writes them (one without draws a warning each).
    return "int a, b;\nvoid f(void) { b = (%s); }\n" % ", ".join(["a++"] * n)


def nested_blocks_shape(n):
    opening = "".join("{ int v%d = %d;\n" % (i, i) for i in range(n))
    return "void f(void) {\n%s%s}\n" % (opening, "}" * n)


def macro_chain_shape(n):
    lines = ["#define M0(x) (x)"]
    lines += ["#define M%d(x) M%d(x)" % (i, i - 1) for i in range(1, n)]
    lines.append("int v = M%d(1);" % (n - 1))
    return "\n".join(lines) + "\n"


def float_digits_shape(n):
    return "double d = 1.%s5;\n" % ("0" * (64 * n))


SHAPES = [
    ("switch", switch_shape),
    ("comma", comma_shape),
    ("nested-blocks", nested_blocks_shape),
    ("macro-chain", macro_chain_shape),
    ("float-digits", float_digits_shape),
]


def best_time(command, repeats):
    """The shortest wall time of `repeats` runs, or None when the command fails or runs too long."""
    best = None
    for _ in range(repeats):
        start = time.perf_counter()
        try:
            done = subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, timeout=TIME_LIMIT_SECONDS)
        except subprocess.TimeoutExpired:
            return None
        elapsed = time.perf_counter() - start
        if done.returncode != 0:
            sys.stderr.write("%s: status %d\n%s" % (" ".join(command), done.returncode, done.stderr.decode(errors="replace")[-2000:]))
            return None
        best = elapsed if best is None else min(best, elapsed)
    return best


def growth(times):
    """The geometric mean of the ratios between neighbouring sizes, ignoring the sizes whose
    time is too short to measure."""
    pairs = [(a, b) for a, b in zip(times, times[1:]) if a is not None and b is not None and a >= 0.02]
    if not pairs:
        return None
    product = 1.0
    for a, b in pairs:
        product *= b / a
    return product ** (1.0 / len(pairs))


def text(value, form="%.3f"):
    return "-" if value is None else form % value


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--kvcstm8", required=True, help="the compiler to time")
    parser.add_argument("--gcc", default="gcc", help="the peer compiler (empty: none)")
    parser.add_argument("--repeats", type=int, default=3)
    parser.add_argument("--shape", action="append", help="only these shapes (by name)")
    parser.add_argument("--check", action="store_true", help="fail when a limit below is passed")
    parser.add_argument("--max-growth", type=float, default=2.2)
    parser.add_argument("--max-switch", type=float, default=0.1)
    args = parser.parse_args()
    failures = []
    with tempfile.TemporaryDirectory(prefix="fe-scaling-") as scratch:
        print("%-14s %-8s %s  growth" % ("shape", "tool", "  ".join("%8d" % n for n in SIZES)))
        for name, make in SHAPES:
            if args.shape and name not in args.shape:
                continue
            ours, peer = [], []
            for n in SIZES:
                path = os.path.join(scratch, "%s-%d.c" % (name, n))
                with open(path, "w") as source:
                    source.write(make(n))
                ours.append(best_time([args.kvcstm8, "--NCG", path], args.repeats))
                if args.gcc:
                    peer.append(best_time([args.gcc, "-fsyntax-only", "-w", path], args.repeats))
            for tool, times in (("kvcstm8", ours), ("gcc", peer)):
                if times:
                    print("%-14s %-8s %s  %s" % (name, tool, "  ".join("%8s" % text(t) for t in times),
                                                 text(growth(times), "%.2fx")))
            rate = growth(ours)
            if None in ours or (rate is not None and rate > args.max_growth):
                failures.append("%s grows %s per doubling" % (name, text(rate, "%.2fx")))
            if name == "switch" and (ours[3] is None or ours[3] > args.max_switch):
                failures.append("the %d-case switch takes %s s" % (SIZES[3], text(ours[3])))
    if args.check and failures:
        print("\n".join(failures))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
