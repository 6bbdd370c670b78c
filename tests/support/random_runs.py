"""What the bounded random test drivers share: the environment that makes a sanitizer report
end a run with its own status, the ways a run dies, and, for the drivers that give every run
a seed and a folder of its own, the command line, the run loop and the failure report.

A driver imports it from this folder, wherever the driver is started from:

    sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
"""

import argparse
import os
import shutil
import subprocess
import time

SANITIZER_STATUS = 86


def sanitizer_environment(memory_limit_mb=None, dropped=()):
    """The environment of a run: sanitizer reports end the run with their own status, and
    objects that live until the process ends are no leak. `dropped` names variables of the
    machine the run must not see; `memory_limit_mb` is the most the sanitizers let it take."""
    environment = {key: value for key, value in os.environ.items() if key not in dropped}
    environment["ASAN_OPTIONS"] = "exitcode=%d:detect_leaks=0" % SANITIZER_STATUS
    if memory_limit_mb is not None:
        environment["ASAN_OPTIONS"] += ":hard_rss_limit_mb=%d" % memory_limit_mb
    environment["UBSAN_OPTIONS"] = "halt_on_error=1:print_stacktrace=1:exitcode=%d" % SANITIZER_STATUS
    return environment


def death(result, statuses):
    """What ended a run that did not end as a program may: a signal, a sanitizer report or an
    exit status not among `statuses`; None when it ended as one may."""
    output = result.stdout + result.stderr
    if result.returncode < 0:
        return "killed by signal %d" % -result.returncode
    if result.returncode == SANITIZER_STATUS or b"Sanitizer" in output or b"runtime error:" in output:
        return "sanitizer report"
    if result.returncode not in statuses:
        return "exit status %d" % result.returncode
    return None


def changed_input(folder, files):
    """What became of the first of `files` (name: content) in `folder` that no longer holds
    its content; None when every one does."""
    for name, data in files.items():
        try:
            with open(os.path.join(folder, name), "rb") as file:
                if file.read() != data:
                    return "input %s changed" % name
        except OSError:
            return "input %s removed" % name
    return None


def seeded_arguments(description, program_option):
    """The command line of a driver whose runs each take one seed: the program under test
    (`program_option`, made absolute, since every run has a folder of its own as its working
    folder) and how many runs or how long."""
    parser = argparse.ArgumentParser(description=description)
    parser.add_argument(program_option, required=True)
    parser.add_argument("--runs", type=int, default=0, help="number of runs")
    parser.add_argument("--seconds", type=float, default=0, help="run for this long instead")
    parser.add_argument("--seed", type=int, default=1, help="seed of the first run")
    parser.add_argument("--keep", action="store_true", help="keep the folders of passing runs")
    args = parser.parse_args()
    if not args.runs and not args.seconds:
        parser.error("give --runs or --seconds")
    program = program_option.lstrip("-").replace("-", "_")
    setattr(args, program, os.path.abspath(getattr(args, program)))
    return args


def run_in_folder(seed, command, arguments, folder, keep, statuses, time_limit, judge, shown, **run_options):
    """Runs `command` in `folder` and tells whether it behaved. `judge` gives what went wrong
    with a finished run, or None; `shown` the part of its output a failure prints. A failure
    prints its seed, `arguments` and the problem and keeps the folder; a run that behaved has
    its folder removed unless `keep`. `statuses` counts the exit statuses seen."""
    try:
        result = subprocess.run(command, cwd=folder, capture_output=True, timeout=time_limit, **run_options)
    except subprocess.TimeoutExpired:
        problem, result = "no end within %d s" % time_limit, None
    else:
        problem = judge(result)
        statuses[result.returncode] = statuses.get(result.returncode, 0) + 1
    if problem:
        print("seed %d: %s\n  arguments: %r" % (seed, problem, arguments))
        if result is not None:
            print("  output: %r" % shown(result))
        print("  files kept in " + folder, flush=True)
        return False
    if not keep:
        shutil.rmtree(folder, ignore_errors=True)
    return True


def run_seeds(args, run_one):
    """Runs `run_one(seed, statuses)` for one seed after another from --seed, --runs times or
    for --seconds, prints the summary and gives the driver's exit status."""
    start = time.monotonic()
    runs = failures = 0
    statuses = {}
    seed = args.seed
    while (args.runs and runs < args.runs) or (args.seconds and time.monotonic() - start < args.seconds):
        if not run_one(seed, statuses):
            failures += 1
        runs += 1
        seed += 1
    print("%d runs in %.0f s, seeds %d-%d, %d failed; exit statuses %s" % (
        runs, time.monotonic() - start, args.seed, seed - 1, failures,
        ", ".join("%d: %d" % item for item in sorted(statuses.items()))))
    return 1 if failures else 0
