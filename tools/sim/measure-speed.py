#!/usr/bin/env python3
"""Measures simulated STM8 instructions per second of the simulator core (stm8trace
--measure) and of sstm8 on the same program, tools/sim/speed/loop.c compiled by sdcc.
Both run the program from reset to its BREAK; the instruction count is the core's, the
sstm8 time is its wall-clock time for the run (start-up included, a few milliseconds).

Usage: tools/sim/measure-speed.py BUILD_DIR
"""
import os
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    stm8trace = os.path.join(sys.argv[1], "bin", "stm8trace")
    with tempfile.TemporaryDirectory() as work:
        ihx = os.path.join(work, "loop.ihx")
        subprocess.run(["sdcc", "-mstm8", "--out-fmt-ihx", os.path.join(HERE, "speed", "loop.c"), "-o", ihx],
                       cwd=work, check=True, capture_output=True)
        core = subprocess.run([stm8trace, "--sp", "17ff", "--measure", ihx], check=True, capture_output=True,
                              text=True).stdout.strip()
        print("core:  " + core)
        instructions = int(core.split()[0])
        start = time.monotonic()
        subprocess.run(["sstm8", "-t", "STM8S", "-b", "-G", ihx], check=True, capture_output=True)
        seconds = time.monotonic() - start
        print("sstm8: %d instructions in %.3f s: %.0f instructions per second" %
              (instructions, seconds, instructions / seconds))


if __name__ == "__main__":
    main()
