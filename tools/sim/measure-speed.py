#!/usr/bin/env python3
"""Measures simulated STM8 instructions per second of the simulator core (stm8trace
--measure) and of sstm8 on the same program, tools/sim/speed/loop.c compiled by sdcc, and
prints both speeds and their ratio, each the median of several runs made side by side.

Both simulators run the program from reset to the BREAK at its end. sstm8 gets a
breakpoint on that BREAK and the commands "run", "state" and "quit" on its standard input;
the measurement fails unless sstm8 reports the stop at the breakpoint, and it takes
sstm8's own instruction count ("Inst="). The core must stop at the same address. Speeds
are instructions per second of processor time (user plus system) of each simulator's
process, start-up included, so that a loaded machine slows both alike.

With --host-instructions it also gives the host instructions the core spends per
simulated instruction: the core runs a long and a short part of the program, and the
difference of the two counts (start-up cancels) is divided by the difference of their
simulated instructions. The counts come from `perf stat -e instructions:u` where the
kernel offers that counter, else from valgrind's callgrind; the output says which.

Usage: tools/sim/measure-speed.py [--runs N] [--host-instructions] BUILD_DIR
"""
import argparse
import os
import re
import statistics
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.join(HERE, "speed", "loop.c")

CORE_LINE = re.compile(r"^(\d+) instructions in [0-9.]+ s: \d+ instructions per second; stopped at ([0-9A-F]{6})$")
SSTM8_STOP = re.compile(r"Stop at 0x([0-9a-f]+): \(\d+\) Breakpoint")
SSTM8_COUNT = re.compile(r"\bInst= (\d+)")
BREAK_LINE = re.compile(r"^\s+([0-9A-F]{6}) 8B\s+\d+\s+break\b", re.M)
CALLGRIND_TOTAL = re.compile(r"Collected : (\d+)")
PERF_COUNT = re.compile(r"^\s*([\d,]+)\s+instructions:u", re.M)


def fail(message):
    sys.exit("measure-speed: " + message)


def timed_with_peak(args, stdin=None, merge_stderr=True):
    """Runs a command to its end; its standard output, its processor seconds and its peak
    resident kilobytes. The standard error is part of the output unless merge_stderr is
    false, when it is only shown if the command fails."""
    with tempfile.TemporaryFile() as out, tempfile.TemporaryFile() as errors:
        process = subprocess.Popen(args, stdin=stdin, stdout=out, stderr=subprocess.STDOUT if merge_stderr else errors)
        _, status, usage = os.wait4(process.pid, 0)
        process.returncode = os.waitstatus_to_exitcode(status)
        out.seek(0)
        errors.seek(0)
        text = out.read().decode("latin-1")
        error_text = errors.read().decode("latin-1")
    if process.returncode != 0:
        fail("%s exited with status %d:\n%s%s" % (args[0], process.returncode, text, error_text))
    return text, usage.ru_utime + usage.ru_stime, usage.ru_maxrss


def timed(args, stdin=None):
    """Runs a command to its end; its standard output and its processor seconds."""
    text, seconds, _ = timed_with_peak(args, stdin)
    return text, seconds


def compile_program(work):
    ihx = os.path.join(work, "loop.ihx")
    subprocess.run(["sdcc", "-mstm8", "--out-fmt-ihx", SOURCE, "-o", ihx], cwd=work, check=True,
                   capture_output=True)
    # The listing gives the address of the BREAK that ends the measured part.
    breaks = BREAK_LINE.findall(open(os.path.join(work, "loop.rst")).read())
    if len(breaks) != 1:
        fail("expected one BREAK in the listing of %s, found %d" % (SOURCE, len(breaks)))
    return ihx, int(breaks[0], 16)


def core_command(stm8trace, ihx, max_steps=None):
    command = [stm8trace, "--sp", "17ff", "--measure"]
    if max_steps is not None:
        command += ["--max-steps", str(max_steps)]
    return command + [ihx]


def run_core(stm8trace, ihx, stop):
    text, seconds = timed(core_command(stm8trace, ihx))
    m = CORE_LINE.match(text.strip())
    if not m:
        fail("unexpected stm8trace output: " + text)
    if int(m.group(2), 16) != stop:
        fail("the core stopped at %s, not at the BREAK at %06X" % (m.group(2), stop))
    return int(m.group(1)), seconds


def run_sstm8(ihx, stop, work):
    commands = os.path.join(work, "commands.txt")
    with open(commands, "w") as f:
        f.write("break 0x%x\nrun\nstate\nquit\n" % stop)
    with open(commands) as stdin:
        text, seconds = timed(["sstm8", "-t", "STM8S", "-b", ihx], stdin=stdin)
    m = SSTM8_STOP.search(text)
    if not m or int(m.group(1), 16) != stop:
        fail("sstm8 did not stop at the breakpoint at %06X:\n%s" % (stop, text))
    count = SSTM8_COUNT.search(text[m.end():])
    if not count:
        fail("sstm8 gave no instruction count:\n" + text)
    return int(count.group(1)), seconds


def perf_works():
    try:
        probe = subprocess.run(["perf", "stat", "-x,", "-e", "instructions:u", "true"], capture_output=True,
                               text=True)
    except FileNotFoundError:
        return False
    return probe.returncode == 0 and "not supported" not in probe.stderr and "<not" not in probe.stderr


def counter_name(use_perf):
    return "perf stat -e instructions:u" if use_perf else "callgrind"


def host_instructions(command, use_perf, statuses=(0,)):
    """The host instructions a command spends, and its standard output; `statuses` are
    the exit statuses that count as success."""
    if use_perf:
        result = subprocess.run(["perf", "stat", "-e", "instructions:u"] + command, capture_output=True, text=True)
        m = PERF_COUNT.search(result.stderr)
    else:
        result = subprocess.run(["valgrind", "--tool=callgrind", "--callgrind-out-file=/dev/null"] + command,
                                capture_output=True, text=True)
        m = CALLGRIND_TOTAL.search(result.stderr)
    if result.returncode not in statuses or not m:
        fail("counting host instructions of %s failed:\n%s" % (" ".join(command), result.stderr))
    return int(m.group(1).replace(",", "")), result.stdout


def core_host_instructions(stm8trace, ihx, total, use_perf):
    """Host instructions per simulated instruction of the core, start-up cancelled: the
    difference of a long and a short run's counts over the difference of their lengths."""
    short = total // 10
    long_count, _ = host_instructions(core_command(stm8trace, ihx, total), use_perf)
    short_count, _ = host_instructions(core_command(stm8trace, ihx, short), use_perf)
    return (long_count - short_count) / (total - short)


def measure_host_instructions(stm8trace, ihx, total):
    use_perf = perf_works()
    per = core_host_instructions(stm8trace, ihx, total, use_perf)
    print("core:  %.1f host instructions per simulated instruction (%s; %d minus %d simulated instructions)" %
          (per, counter_name(use_perf), total, total // 10))


def main():
    parser = argparse.ArgumentParser(description="Compares the simulator core's speed with sstm8's.")
    parser.add_argument("--runs", type=int, default=5, help="runs of each simulator (default 5)")
    parser.add_argument("--host-instructions", action="store_true",
                        help="also count host instructions per simulated instruction")
    parser.add_argument("build", help="the build directory")
    args = parser.parse_args()
    stm8trace = os.path.join(args.build, "bin", "stm8trace")
    with tempfile.TemporaryDirectory() as work:
        ihx, stop = compile_program(work)
        core_speeds, peer_speeds = [], []
        core_count = peer_count = 0
        # Alternating runs share whatever load the machine has.
        for _ in range(args.runs):
            core_count, seconds = run_core(stm8trace, ihx, stop)
            core_speeds.append(core_count / seconds)
            peer_count, seconds = run_sstm8(ihx, stop, work)
            peer_speeds.append(peer_count / seconds)
        core, peer = statistics.median(core_speeds), statistics.median(peer_speeds)
        print("core:  %d instructions, %.2f M instructions per second" % (core_count, core / 1e6))
        print("sstm8: %d instructions, %.2f M instructions per second" % (peer_count, peer / 1e6))
        print("the core is %.1f times as fast as sstm8 (median of %d runs, processor time)" % (core / peer, args.runs))
        if args.host_instructions:
            measure_host_instructions(stm8trace, ihx, core_count)


if __name__ == "__main__":
    main()
