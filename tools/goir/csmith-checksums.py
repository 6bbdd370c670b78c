#!/usr/bin/env python3
"""Writes the checksums that csmith programs compute on the STM8, for the IR interpreter's
differential test (tests/e2e/goir/csmith-run.test): each seed's program (int and data
pointers 16 bits wide, no long long, main without arguments) is built by sdcc -mstm8 with a
printf that keeps the checksum in memory and stops at a BREAK, run on sstm8, and the
checksum read from sstm8's memory at the stop. sdcc passes no structures by value, so the programs have
none; they are kept small enough for sdcc to build. Seeds that sdcc cannot build or that do not
stop within the time limit are left out. One line per seed: "SEED CHECKSUM" (hex).

Usage: tools/goir/csmith-checksums.py [--seeds 1-60] [--want 24] > tests/e2e/goir/Inputs/csmith-checksums.txt
Review the diff before committing: regeneration can freeze a wrong answer."""
import argparse
import concurrent.futures
import os
import re
import subprocess
import sys
import tempfile

CSMITH_OPTIONS = ["--no-longlong", "--no-argc", "--no-structs", "--no-unions", "--max-funcs", "4", "--max-expr-complexity", "5",
                  "--max-block-depth", "3"]
PLATFORM = "integer size = 2\npointer size = 2\n"
TIME_LIMIT = 60
CAPTURE = r"""
#include <stdarg.h>
unsigned long kv_checksum;
unsigned char kv_done;
int kv_printf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  if (format[0] == 'c') {
    kv_checksum = va_arg(args, unsigned long);
    kv_done = 1;
    __asm__("break");
  }
  va_end(args);
  return 0;
}
"""
MAP_LINE = re.compile(r"^\s+([0-9A-F]{8})\s+_(kv_checksum|kv_done)\s", re.M)
DUMP_LINE = re.compile(r"^0x([0-9a-f]{5})((?: [0-9a-f]{2}){1,8})", re.M)


def run(args, cwd, timeout=TIME_LIMIT):
    return subprocess.run(args, cwd=cwd, capture_output=True, encoding="latin-1", timeout=timeout)


def checksum(seed):
    with tempfile.TemporaryDirectory() as work:
        with open(os.path.join(work, "platform.info"), "w") as f:
            f.write(PLATFORM)
        with open(os.path.join(work, "capture.c"), "w") as f:
            f.write(CAPTURE)
        run(["csmith", "--seed", str(seed), *CSMITH_OPTIONS, "--output", "p.c"], work)
        sdcc = ["sdcc", "-mstm8", "--model-large"]
        try:
            for source in ("p.c", "capture.c"):
                if run(sdcc + ["-Dprintf=kv_printf", "-DUNSAFE_FLOAT", "-I/usr/include/csmith", "-c", source],
                       work).returncode:
                    return None
            if run(sdcc + ["--out-fmt-ihx", "p.rel", "capture.rel", "-o", "p.ihx"], work).returncode:
                return None
        except subprocess.TimeoutExpired:
            return None
        addresses = dict((name, int(a, 16)) for a, name in MAP_LINE.findall(open(os.path.join(work, "p.map")).read()))
        with open(os.path.join(work, "commands.txt"), "w") as f:
            f.write('load "p.ihx"\nrun\ndch 0x%x 0x%x\ndch 0x%x 0x%x\nquit\n' % (
                addresses["kv_checksum"], addresses["kv_checksum"] + 3, addresses["kv_done"], addresses["kv_done"]))
        try:
            output = run(["sstm8", "-t", "STM8S", "-b", "-C", "commands.txt"], work).stdout
        except subprocess.TimeoutExpired:
            return None
        dump = DUMP_LINE.findall(output)
        # The printf of the checksum sets the done byte before its BREAK.
        if len(dump) < 2 or dump[-1][1].split()[0] != "01":
            return None
        return "".join(dump[-2][1].split()[:4]).upper()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--seeds", default="1-60")
    parser.add_argument("--want", type=int, default=24)
    args = parser.parse_args()
    low, _, high = args.seeds.partition("-")
    seeds = list(range(int(low), int(high or low) + 1))
    with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
        results = list(pool.map(checksum, seeds))
    found = [(seed, value) for seed, value in zip(seeds, results) if value]
    for seed, value in found[:args.want]:
        print("%d %s" % (seed, value))
    return 0


if __name__ == "__main__":
    sys.exit(main())
