#!/usr/bin/env python3
"""Measures how fast programs run through the simulator driver, driven by the command-line
debugger (qvuehost --driver qvuesim --max-cycles, whose run goes through the driver's go
entry with the cycle limit set in the driver), next to the simulator core on its own
(stm8trace --measure), and prints both speeds and their ratio. Three programs are measured,
each side by side: tools/sim/speed/loop.c compiled by sdcc (12 million instructions), the
longest of the committed fixtures under tests/e2e/sim/Inputs (the one whose recording, a
.trace or a .end, has the most instructions), and the longest of those recorded with a
trace of every instruction (the short programs, whose whole-process figure is mostly the
start of the process).

Both run each program from reset to the BREAK at its end and must stop there with the
same instruction count (for a fixture, the count and the BREAK of its recording).
Speeds are simulated instructions per second of processor time (user plus system) of each
process, start-up included, as measure-speed.py takes them; runs alternate, and the ratio
is the median of the ratios of the pairs, so that load on the machine slows both alike.

For the traced fixture, and with --host-instructions for the other two too, it also gives
the host instructions each spends per simulated instruction, start-up cancelled (the
difference of a long and a short run's counts over the difference of their simulated
instructions; the driver's short run ends at a cycle limit), and their ratio: the speed of
the simulation itself, which the loading of the driver library and its dependencies does
not enter. A traced fixture runs for well under a millisecond, so its whole-process figure
compares start-up times only.

Usage: tools/sim/measure-driver-speed.py [--runs N] [--host-instructions] BUILD_DIR
"""
import argparse
import importlib.util
import os
import re
import statistics
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
_speed_spec = importlib.util.spec_from_file_location("measure_speed", os.path.join(HERE, "measure-speed.py"))
speed = importlib.util.module_from_spec(_speed_spec)
_speed_spec.loader.exec_module(speed)

HOST_STOP = re.compile(r"^stopped at Memory:0x([0-9A-F]+)\S*: BREAK instruction$", re.M)
HOST_COUNT = re.compile(r"^cycles: \d+, instructions: (\d+)$", re.M)
# A cap far above what the program needs: the run must end at its BREAK.
MAX_CYCLES = 10 ** 12


HOST_CYCLES = re.compile(r"^cycles: (\d+), instructions: \d+$", re.M)


def host_command(qvuehost, ihx, work, max_cycles=MAX_CYCLES):
    script = os.path.join(work, "run.cmd")
    with open(script, "w") as f:
        f.write("run\ncycles\nquit\n")
    return [qvuehost, "--driver", "qvuesim", "--sp", "17ff", "--max-cycles", str(max_cycles), "-x", script, ihx]


def run_host(qvuehost, ihx, stop, work):
    text, seconds = speed.timed(host_command(qvuehost, ihx, work))
    m = HOST_STOP.search(text)
    if not m or int(m.group(1), 16) != stop:
        speed.fail("qvuehost did not stop at the BREAK at %06X:\n%s" % (stop, text))
    return int(HOST_COUNT.search(text).group(1)), seconds


def host_run_counts(qvuehost, ihx, work, max_cycles, use_perf):
    """Host instructions, simulated instructions and cycles of a driver run; a run cut by
    the cycle limit exits with status 1."""
    count, text = speed.host_instructions(host_command(qvuehost, ihx, work, max_cycles), use_perf, (0, 1))
    return count, int(HOST_COUNT.search(text).group(1)), int(HOST_CYCLES.search(text).group(1))


FIXTURES = os.path.join(HERE, "..", "..", "tests", "e2e", "sim", "Inputs")


def recorded_end(path):
    """The BREAK a recording ends at and its instruction count: a .trace holds the state
    before every instruction and at the BREAK, then the written RAM; a .end holds
    "instructions N" and the state at the BREAK, then the RAM."""
    states = [line for line in open(path) if not line.startswith("ram")]
    if states[0].startswith("instructions "):
        return int(states[1].split()[0], 16), int(states[0].split()[1])
    return int(states[-1].split()[0], 16), len(states) - 1


def longest_fixture(suffixes):
    """The committed fixture with the most recorded instructions among those recorded in a
    file with one of the suffixes: its program, the BREAK it ends at and its count."""
    best = None
    for name in sorted(os.listdir(FIXTURES)):
        stem, suffix = os.path.splitext(name)
        program = os.path.join(FIXTURES, stem + ".ihx")
        if suffix not in suffixes or not os.path.exists(program):
            continue
        stop, count = recorded_end(os.path.join(FIXTURES, name))
        if best is None or count > best[2]:
            best = (program, stop, count)
    if best is None:
        speed.fail("no committed fixture under " + FIXTURES)
    return best


def measure_host_instructions(stm8trace, qvuehost, ihx, work, total):
    use_perf = speed.perf_works()
    core = speed.core_host_instructions(stm8trace, ihx, total, use_perf)
    long_count, long_run, cycles = host_run_counts(qvuehost, ihx, work, MAX_CYCLES, use_perf)
    short_count, short_run, _ = host_run_counts(qvuehost, ihx, work, cycles // 10, use_perf)
    driver = (long_count - short_count) / (long_run - short_run)
    print("  host instructions per simulated instruction, start-up cancelled (%s): core %.1f, driver %.1f;" %
          (speed.counter_name(use_perf), core, driver))
    print("  the driver simulates at %.1f %% of the core's speed" % (100 * core / driver))


def measure(stm8trace, qvuehost, ihx, stop, expected, work, runs, host_instructions):
    """Both speeds on one program, whole process; `expected` is the instruction count the
    program must reach, or None when the core's count decides."""
    core_speeds, host_speeds, ratios = [], [], []
    core_count = host_count = 0
    for _ in range(runs):
        core_count, core_seconds = speed.run_core(stm8trace, ihx, stop)
        host_count, host_seconds = run_host(qvuehost, ihx, stop, work)
        core_speeds.append(core_count / core_seconds)
        host_speeds.append(host_count / host_seconds)
        ratios.append(host_count / host_seconds / (core_count / core_seconds))
    if core_count != host_count or (expected is not None and core_count != expected):
        speed.fail("the core ran %d instructions, the driver %d, the recording %s" % (core_count, host_count, expected))
    core, host = statistics.median(core_speeds), statistics.median(host_speeds)
    print("  core:   %d instructions, %.2f M instructions per second" % (core_count, core / 1e6))
    print("  driver: %d instructions, %.2f M instructions per second" % (host_count, host / 1e6))
    print("  whole process: the driver runs at %.1f %% of the core's speed (median of %d pairs, processor time)" %
          (100 * statistics.median(ratios), runs))
    if host_instructions:
        measure_host_instructions(stm8trace, qvuehost, ihx, work, core_count)


def main():
    parser = argparse.ArgumentParser(description="Compares the driver's speed with the core's own.")
    parser.add_argument("--runs", type=int, default=5, help="runs of each (default 5)")
    parser.add_argument("--host-instructions", action="store_true",
                        help="also compare host instructions per simulated instruction on the two long programs")
    parser.add_argument("build", help="the build directory")
    args = parser.parse_args()
    stm8trace = os.path.join(args.build, "bin", "stm8trace")
    qvuehost = os.path.join(args.build, "bin", "qvuehost")
    with tempfile.TemporaryDirectory() as work:
        ihx, stop = speed.compile_program(work)
        print("loop.c:")
        measure(stm8trace, qvuehost, ihx, stop, None, work, args.runs, args.host_instructions)
        fixture, stop, count = longest_fixture((".trace", ".end"))
        print("the longest committed fixture, %s:" % os.path.basename(fixture))
        measure(stm8trace, qvuehost, fixture, stop, count, work, args.runs, args.host_instructions)
        fixture, stop, count = longest_fixture((".trace",))
        print("the longest fixture traced instruction by instruction, %s:" % os.path.basename(fixture))
        measure(stm8trace, qvuehost, fixture, stop, count, work, args.runs, True)


if __name__ == "__main__":
    sys.exit(main())
