#!/usr/bin/env python3
"""Speed of the simulator driver with and without the instruction trace, beside sstm8.

The longest committed lockstep program (tests/e2e/sim/Inputs/workload.ihx) runs from reset
to its closing BREAK three ways, side by side, in one run of this script:
  - qvuehost in the IDE mode with the trace list's trace on ("trace on", then "run"): every
    executed instruction becomes a trace row, filed by the trace worker;
  - qvuehost in the IDE mode with the trace off;
  - sstm8, with a breakpoint on the BREAK the driver stopped at.
Each figure is simulated instructions per second of processor time (user plus system, every
thread of the process, start-up included), the median of --runs runs; the traced run's peak
resident memory is printed too.

Usage: tools/bench/trace_speed.py [--runs N] BUILD_DIR
"""
import argparse
import importlib.util
import os
import re
import statistics
import subprocess
import tempfile

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
PROGRAM = os.path.join(ROOT, "tests", "e2e", "sim", "Inputs", "workload.ihx")
# The timed runner and the peer's run are the simulator speed script's.
_speed_spec = importlib.util.spec_from_file_location("measure_speed",
                                                     os.path.join(ROOT, "tools", "sim", "measure-speed.py"))
speed = importlib.util.module_from_spec(_speed_spec)
_speed_spec.loader.exec_module(speed)
HOST_CYCLES = re.compile(r"^cycles: (\d+), instructions: (\d+)$", re.M)
HOST_STOP = re.compile(r"stopped at Memory:0x([0-9A-Fa-f]+): BREAK instruction")


def run_host(host, traced, work):
    script = os.path.join(work, "traced.cmd" if traced else "plain.cmd")
    with open(script, "w") as f:
        f.write(("trace on\n" if traced else "") + "run\ncycles\nquit\n")
    # Standard output alone is the IDE channel the patterns read.
    text, seconds, peak = speed.timed_with_peak(
        [host, "--driver", "qvuesim", "--sp", "17ff", "--mode=ide", "-x", script, PROGRAM], subprocess.DEVNULL,
        merge_stderr=False)
    counted = HOST_CYCLES.search(text)
    stop = HOST_STOP.search(text)
    if not counted or not stop:
        speed.fail("qvuehost did not stop at the BREAK:\n" + text)
    return int(counted.group(2)), seconds, peak, int(stop.group(1), 16)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("build")
    options = parser.parse_args()
    host = os.path.join(options.build, "bin", "qvuehost")
    speeds = {"traced": [], "plain": [], "sstm8": []}
    peaks = []
    with tempfile.TemporaryDirectory() as work:
        for _ in range(options.runs):
            count, seconds, peak, stop = run_host(host, True, work)
            speeds["traced"].append(count / seconds)
            peaks.append(peak)
            plain, seconds, _, plain_stop = run_host(host, False, work)
            if (plain, plain_stop) != (count, stop):
                speed.fail("the traced and the plain run differ: %d at %06X, %d at %06X" % (count, stop, plain, plain_stop))
            speeds["plain"].append(plain / seconds)
            peer, seconds = speed.run_sstm8(PROGRAM, stop, work)
            speeds["sstm8"].append(peer / seconds)
    print("program: %s, %d instructions to the BREAK at %06X (sstm8 counts %d)" %
          (os.path.basename(PROGRAM), count, stop, peer))
    for name, label in (("traced", "qvuehost, trace on"), ("plain", "qvuehost, trace off"), ("sstm8", "sstm8")):
        print("%-20s %12.0f instructions per second" % (label + ":", statistics.median(speeds[name])))
    print("peak memory of the traced run: %.1f MB" % (max(peaks) / 1024.0))


main()
