"""What the fescan benchmarks share: finding fescan in a build tree and timing its runs by
the processor time (user plus system) of the fescan process, start-up included. A run counts
only when fescan ends with status 0 and its output passes the benchmark's completeness check,
so a run that stopped early never counts as fast."""
import os
import resource
import statistics
import subprocess
import sys


def fail(tool, message):
    sys.exit(tool + ": " + message)


def find_fescan(tool, build_dir):
    fescan = os.path.join(build_dir, "bin", "fescan")
    if not os.access(fescan, os.X_OK):
        fail(tool, "no fescan in " + build_dir)
    return fescan


def cpu_seconds(tool, command):
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    result = subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    if result.returncode != 0:
        fail(tool, "fescan ended with status %d: %s" % (result.returncode, result.stderr[:400]))
    return (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)


def median_cpu_seconds(tool, command, runs, missing_output):
    """missing_output() answers what the last run failed to write, or None."""
    times = []
    for _ in range(runs):
        times.append(cpu_seconds(tool, command))
        missing = missing_output()
        if missing:
            fail(tool, missing)
    return statistics.median(times)
