#!/usr/bin/env python3
"""Measures how many source lines per second the front end's scanner reads: fescan
preprocesses a generated C file of 100,000 lines (declarations, expressions, comments,
strings, numbers, blank lines and line splices; no directives, which the
preprocessor will handle), and the speed is lines per second of
processor time (user plus system) of the fescan process, start-up included, the median of
several runs. The measurement fails unless fescan ends with status 0 and its output holds
every line that must be written, so a run that stopped early never counts as fast.

Usage: tools/fescan/measure-scan-speed.py [--runs N] [--lines N] BUILD_DIR
       tools/fescan/measure-scan-speed.py [--lines N] --write-source FILE
The second form only writes the generated file, for timing other programs on the same text
(farm-bench --vs).
"""
import argparse
import os
import tempfile

from fescan_bench import find_fescan, median_cpu_seconds

TOOL = "measure-scan-speed"


def generate(path, lines):
    """A C file of `lines` lines; answers how many of them hold a marker token."""
    pattern = [
        "/* block {i}: a comment over\n   two lines */",
        "static const unsigned long table_{i}[4] = {{ 0x{i:x}UL, 0{o}, {i}u, 1.5e3f }};",
        "int function_{i}(int a, int *b) {{ return a+++b[{m}] << 2 | (a >= {i} ? a : -a); }}",
        "char *text_{i} = \"line {i} with \\\"escapes\\\" and \\t tabs\" \"joined\";",
        "",
        "int spliced_{i} = (a \\\n           + b);",
        "long marker_{i} = 'x' + L'y'; // marker",
    ]
    written = 0
    markers = 0
    with open(path, "w") as out:
        i = 0
        while written < lines:
            for entry in pattern:
                # Names repeat as in real code, where most identifiers are met many times.
                text = entry.format(i=i % 200, o=oct(i)[2:], m=i % 7)
                count = text.count("\n") + 1
                if written + count > lines:
                    break
                out.write(text + "\n")
                written += count
                markers += "marker_" in text
            else:
                i += 1
                continue
            break
        while written < lines:
            out.write("\n")
            written += 1
    return markers



def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--lines", type=int, default=100000)
    parser.add_argument("--write-source", metavar="FILE")
    parser.add_argument("build_dir", nargs="?")
    args = parser.parse_args()
    if args.write_source:
        generate(args.write_source, args.lines)
        return
    if not args.build_dir:
        parser.error("the build directory is needed to time fescan")
    fescan = find_fescan(TOOL, args.build_dir)
    with tempfile.TemporaryDirectory() as directory:
        source = os.path.join(directory, "scan.c")
        output = os.path.join(directory, "scan.i")
        markers = generate(source, args.lines)

        def missing_output():
            with open(output) as written:
                found = sum("marker_" in line for line in written)
            return None if found == markers else "the output holds %d of %d marker lines" % (found, markers)

        median = median_cpu_seconds(TOOL, [fescan, "--preprocess=nl", output, source], args.runs, missing_output)
        print("%d lines in %.3f s (median of %d): %.0f lines per second"
              % (args.lines, median, args.runs, args.lines / median))


if __name__ == "__main__":
    main()
