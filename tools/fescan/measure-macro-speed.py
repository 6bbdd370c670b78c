#!/usr/bin/env python3
"""Measures how fast the preprocessor expands macros: fescan preprocesses a generated C file
with 10,000 macro definitions (object-like, function-like with one to three parameters,
stringizing, pasting and variadic ones, many defined through others) and 100,000 invocations,
and the time is the processor time (user plus system) of the fescan process, start-up
included, the median of several runs. The measurement fails unless fescan ends with status 0
and its output holds every expansion's marker, so a run that stopped early never counts as
fast. With --keep the generated file is kept, to time other preprocessors on the same input.

Usage: tools/fescan/measure-macro-speed.py [--runs N] [--keep FILE] BUILD_DIR
"""
import argparse
import os
import tempfile

from fescan_bench import find_fescan, median_cpu_seconds

DEFINITIONS = 10000
INVOCATIONS = 100000

TOOL = "measure-macro-speed"


def generate(path):
    """Writes the input; answers how many marker tokens the output must hold."""
    kinds = [
        "#define OBJ_{i} (marker + {i})",
        "#define ONE_{i}(a) ((a) * marker_{i})",
        "#define TWO_{i}(a, b) ONE_{j}(a) + ONE_{j}(b)",
        "#define STR_{i}(a) #a, marker",
        "#define CAT_{i}(a, b) a ## b ## _{i} + marker",
        "#define VAR_{i}(fmt, ...) call(fmt, __VA_ARGS__, marker)",
        "#define NEST_{i} TWO_{k}(OBJ_{l}, OBJ_{l})",
        "#define THREE_{i}(a, b, c) (a ? b : c) + marker",
    ]
    markers_per_kind = [1, 1, 2, 1, 1, 1, 4, 1]
    uses = [
        "OBJ_{i}",
        "ONE_{i}(x + {i})",
        "TWO_{i}(x, y)",
        "STR_{i}(text {i})",
        "CAT_{i}(left, right)",
        "VAR_{i}(\"%d %d\", {i}, x)",
        "NEST_{i}",
        "THREE_{i}(p, q, r)",
    ]
    markers = 0
    with open(path, "w") as out:
        for n in range(DEFINITIONS):
            kind = n % len(kinds)
            # Macros defined through others refer back to earlier ones of the right kind.
            j = max(n - 8 - (n % 8) + 1, 1) if kind == 2 else 0
            k = max(n - 8 - (n % 8) + 2, 2) if kind == 6 else 0
            l = max(n - 8 - (n % 8), 0) if kind == 6 else 0
            out.write(kinds[kind].format(i=n, j=j, k=k, l=l) + "\n")
        for n in range(INVOCATIONS):
            target = (n * 7919) % DEFINITIONS
            kind = target % len(kinds)
            out.write("int v_%d = %s;\n" % (n, uses[kind].format(i=target)))
            markers += markers_per_kind[kind]
    return markers



def count_markers(path):
    count = 0
    with open(path) as written:
        for line in written:
            count += line.count("marker")
    return count


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--keep")
    parser.add_argument("build_dir")
    args = parser.parse_args()
    fescan = find_fescan(TOOL, args.build_dir)
    with tempfile.TemporaryDirectory() as directory:
        source = args.keep or os.path.join(directory, "macros.c")
        output = os.path.join(directory, "macros.i")
        markers = generate(source)

        def missing_output():
            found = count_markers(output)
            return None if found == markers else "the output holds %d of %d markers" % (found, markers)

        median = median_cpu_seconds(TOOL, [fescan, "--c99", "--preprocess=n", output, source], args.runs,
                                    missing_output)
        print("%d definitions and %d invocations in %.3f s (median of %d)"
              % (DEFINITIONS, INVOCATIONS, median, args.runs))


if __name__ == "__main__":
    main()
