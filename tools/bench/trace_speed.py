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
import os
import re
import statistics
import subprocess
import sys
import tempfile

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
PROGRAM = os.path.join(ROOT, "tests", "e2e", "sim", "Inputs", "workload.ihx")
HOST_CYCLES = re.compile(r"^cycles: (\d+), instructions: (\d+)$", re.M)
HOST_STOP = re.compile(r"stopped at Memory:0x([0-9A-Fa-f]+): BREAK instruction")
SSTM8_STOP = re.compile(r"Stop at 0x([0-9a-f]+): \(\d+\) Breakpoint")
SSTM8_COUNT = re.compile(r"\bInst= (\d+)")


def fail(message):
    sys.exit("trace_speed: " + message)


def timed(args, stdin_text=None):
    """Standard output, processor seconds and peak resident kilobytes of one run."""
    with tempfile.TemporaryFile() as out, tempfile.TemporaryFile() as stdin:
        if stdin_text is not None:
            stdin.write(stdin_text.encode())
            stdin.seek(0)
        process = subprocess.Popen(args, stdin=stdin, stdout=out, stderr=subprocess.DEVNULL)
        _, status, usage = os.wait4(process.pid, 0)
        out.seek(0)
        text = out.read().decode("latin-1")
    if os.waitstatus_to_exitcode(status) != 0:
        fail("%s exited with status %d:\n%s" % (args[0], os.waitstatus_to_exitcode(status), text))
    return text, usage.ru_utime + usage.ru_stime, usage.ru_maxrss


def run_host(host, traced, work):
    script = os.path.join(work, "traced.cmd" if traced else "plain.cmd")
    with open(script, "w") as f:
        f.write(("trace on\n" if traced else "") + "run\ncycles\nquit\n")
    text, seconds, peak = timed([host, "--driver", "qvuesim", "--sp", "17ff", "--mode=ide", "-x", script, PROGRAM])
    counted = HOST_CYCLES.search(text)
    stop = HOST_STOP.search(text)
    if not counted or not stop:
        fail("qvuehost did not stop at the BREAK:\n" + text)
    return int(counted.group(2)), seconds, peak, int(stop.group(1), 16)


def run_sstm8(stop):
    text, seconds, peak = timed(["sstm8", "-t", "STM8S", "-b", PROGRAM],
                                "break 0x%x\nrun\nstate\nquit\n" % stop)
    m = SSTM8_STOP.search(text)
    if not m or int(m.group(1), 16) != stop:
        fail("sstm8 did not stop at the breakpoint at %06X:\n%s" % (stop, text))
    count = SSTM8_COUNT.search(text[m.end():])
    if not count:
        fail("sstm8 gave no instruction count:\n" + text)
    return int(count.group(1)), seconds, peak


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
                fail("the traced and the plain run differ: %d at %06X, %d at %06X" % (count, stop, plain, plain_stop))
            speeds["plain"].append(plain / seconds)
            peer, seconds, _ = run_sstm8(stop)
            speeds["sstm8"].append(peer / seconds)
    print("program: %s, %d instructions to the BREAK at %06X (sstm8 counts %d)" %
          (os.path.basename(PROGRAM), count, stop, peer))
    for name, label in (("traced", "qvuehost, trace on"), ("plain", "qvuehost, trace off"), ("sstm8", "sstm8")):
        print("%-20s %12.0f instructions per second" % (label + ":", statistics.median(speeds[name])))
    print("peak memory of the traced run: %.1f MB" % (max(peaks) / 1024.0))


main()
