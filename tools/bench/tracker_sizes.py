#!/usr/bin/env python3
"""Per-function code bytes of the context tracker's work: every function of the tier-A csmith
programs and of the run corpus (tests/run/programs) compiled by kvcstm8 at -Ohz with the
tracker, with --no_ect and with --no_memory_tracking, beside the bytes `sdcc -mstm8
--opt-code-size` gives the same function, when sdcc is found. It counts the functions the
tracker makes larger than --no_ect (there should be none) and those memory tracking makes
larger than --no_memory_tracking (none either), and checks that two compiles of each file give
the same object. Simulated results of the same builds are tier A's and tier B's business.

Cross-calling moves code between functions (into shared subroutines), so a function's bytes
can grow where the module's shrink; --options=--no_cross_call compares functions alone.

Usage: tracker_sizes.py [--build DIR] [--level -Ohz] [--options "..."] [--table] [--jobs N]"""
import argparse
import concurrent.futures
import filecmp
import glob
import os
import re
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(ROOT, "tools", "sim"))
import csmith_tier_a  # noqa: E402

FUNC = re.compile(r"^\s*\d+:\s+[0-9a-f]+\s+(\d+)\s+FUNC\s+\S+\s+\S+\s+\S+\s+(\S+)$")
REL_AREA = re.compile(r"^A (\S+) size ([0-9A-F]+) ")
REL_SYMBOL = re.compile(r"^S (\S+) Def([0-9A-F]+)")
MODES = {"tracker": [], "no_ect": ["--no_ect"], "no_memory_tracking": ["--no_memory_tracking"]}


def options_of(path):
    if "csmith-" in os.path.basename(path):
        return [csmith_tier_a.DATA_MODEL, *csmith_tier_a.PROGRAM_OPTIONS, "-I", csmith_tier_a.CSMITH_HEADERS,
                "-I", csmith_tier_a.FRONT_END_HEADERS]
    return ["--data_model=medium", "-I", os.path.join(ROOT, "tests", "run", "harness")]


def ours(args, path, extra, obj):
    """{function: bytes} of the object, or None when the file does not compile."""
    run = subprocess.run([args.kvcstm8, args.level, *options_of(path), *args.options.split(), *extra, path, "-o", obj],
                         capture_output=True)
    if run.returncode != 0 or not os.path.exists(obj):
        return None
    sizes = {}
    for line in subprocess.run([args.readelf, "-s", obj], capture_output=True, text=True).stdout.splitlines():
        match = FUNC.match(line)
        if match:
            sizes[match.group(2)] = int(match.group(1))
    return sizes


def peer(sdcc, path, work):
    """{function: bytes} of sdcc's code area, from the symbol offsets of its .rel file."""
    rel = os.path.join(work, os.path.splitext(os.path.basename(path))[0] + ".rel")
    options = ["-I", csmith_tier_a.CSMITH_HEADERS, "-I", csmith_tier_a.FRONT_END_HEADERS, "-DUNSAFE_FLOAT"]
    run = subprocess.run([sdcc, "-mstm8", "--opt-code-size", *options, "-c", path, "-o", rel], capture_output=True,
                         cwd=work)
    if run.returncode != 0 or not os.path.exists(rel):
        return {}
    area, size, starts = None, 0, []
    for line in open(rel, encoding="latin-1"):
        match = REL_AREA.match(line)
        if match:
            area = match.group(1)
            if area == "CODE":
                size = int(match.group(2), 16)
            continue
        match = REL_SYMBOL.match(line)
        if match and area == "CODE":
            starts.append((int(match.group(2), 16), match.group(1).lstrip("_")))
    starts.sort()
    return {name: (starts[i + 1][0] if i + 1 < len(starts) else size) - start for i, (start, name) in enumerate(starts)}


def measure(args, path, work):
    """(path, {mode: sizes}, same object twice, peer sizes)."""
    base = os.path.join(work, os.path.basename(path))
    sizes = {mode: ours(args, path, extra, "%s.%s.o" % (base, mode)) for mode, extra in MODES.items()}
    if sizes["tracker"] is None:
        return path, sizes, True, {}
    # The object holds its own name: the second compile goes to the same one.
    os.rename(base + ".tracker.o", base + ".first.o")
    again = ours(args, path, [], base + ".tracker.o")
    same = again is not None and filecmp.cmp(base + ".first.o", base + ".tracker.o", shallow=False)
    return path, sizes, same, peer(args.sdcc, path, work) if args.sdcc else {}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=os.path.join(ROOT, "build"))
    parser.add_argument("--level", default="-Ohz")
    parser.add_argument("--options", default="", help="more options for every compile, e.g. --no_cross_call "
                        "(shared subroutines move bytes between functions)")
    parser.add_argument("--table", action="store_true", help="print every function's row")
    parser.add_argument("--jobs", type=int, default=4)
    args = parser.parse_args()
    args.kvcstm8 = os.path.join(args.build, "bin", "kvcstm8")
    args.readelf = shutil.which("llvm-readelf") or sys.exit("llvm-readelf not found")
    args.sdcc = shutil.which("sdcc")
    with tempfile.TemporaryDirectory() as work:
        paths = [csmith_tier_a.generate(seed, work) for seed, _, _ in csmith_tier_a.read_seeds()]
        paths += sorted(glob.glob(os.path.join(ROOT, "tests", "run", "programs", "*.c")))
        with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
            results = list(pool.map(lambda path: measure(args, path, work), paths))
    totals = dict.fromkeys(list(MODES) + ["sdcc", "matched", "ours matched"], 0)
    larger_than_no_ect, larger_with_memory, functions, failed, differing = [], [], 0, [], []
    print("%-28s %-24s %8s %8s %8s %8s" % ("file", "function", "tracker", "no_ect", "no_mem", "sdcc"))
    for path, sizes, same, theirs in results:
        name = os.path.basename(path)
        if None in sizes.values():
            failed.append(name)
            continue
        if not same:
            differing.append(name)
        for function, bytes_ in sorted(sizes["tracker"].items()):
            row = {mode: sizes[mode].get(function, 0) for mode in MODES}
            functions += 1
            for mode in MODES:
                totals[mode] += row[mode]
            if function.lstrip("?") in theirs:
                totals["sdcc"] += theirs[function.lstrip("?")]
                totals["ours matched"] += row["tracker"]
                totals["matched"] += 1
            if row["tracker"] > row["no_ect"]:
                larger_than_no_ect.append("%s %s" % (name, function))
            if row["tracker"] > row["no_memory_tracking"]:
                larger_with_memory.append("%s %s" % (name, function))
            if args.table:
                print("%-28s %-24s %8d %8d %8d %8s" % (name, function, row["tracker"], row["no_ect"],
                                                       row["no_memory_tracking"], theirs.get(function.lstrip("?"), "-")))
    print("%d functions of %d files at %s %s; bytes: tracker %d, --no_ect %d, --no_memory_tracking %d"
          % (functions, len(results) - len(failed), args.level, args.options, totals["tracker"], totals["no_ect"],
             totals["no_memory_tracking"]))
    if args.sdcc:
        print("the %d functions sdcc also has: tracker %d bytes, sdcc --opt-code-size %d"
              % (totals["matched"], totals["ours matched"], totals["sdcc"]))
    print("larger than --no_ect: %d %s" % (len(larger_than_no_ect), " ".join(larger_than_no_ect[:10])))
    print("larger than --no_memory_tracking: %d %s" % (len(larger_with_memory), " ".join(larger_with_memory[:10])))
    print("objects differing between two compiles: %d %s" % (len(differing), " ".join(differing)))
    if failed:
        print("not compiled: %s" % " ".join(failed))
    return 1 if larger_than_no_ect or larger_with_memory or differing else 0


if __name__ == "__main__":
    sys.exit(main())
