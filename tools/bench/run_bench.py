#!/usr/bin/env python3
"""Code size and cycles of the benchmarks, ours against the peer's, in one run: the
Dhrystone-, Coremark- and Whetstone-like kernels of tools/bench/programs and the first ten
tier-A csmith programs, each built with the run harness and run from reset to its BREAK.

Ours: kvcstm8 -Ohz for the size figures and -Ohs for the cycles, small code model (16-bit
calls, like the peer's default) and medium data model, each linked by stm8link with the
start-up and the runtime library. The peer's (--sdcc): sdcc -mstm8 --opt-code-size, and plain
sdcc -mstm8 in an extra column. Size: the bytes of the benchmark's own module (code, constants
and the load image of initialised data: stm8link's map; the CODE, CONST and INITIALIZER areas
of the peer's module) and the flash bytes of the whole image. Cycles: sstm8's clock count and
the project's core's count (stm8trace --end), for each image. Every run's output is checked
against the benchmark's expected output (a csmith program's against the peer's committed
checksum), so a wrong program posts no figure. Ratios: size ours/sdcc (goal at most 0.8),
speed sdcc cycles/ours on sstm8 (goal at least 1.25). A figure that cannot be taken says why.
The run ends with the optimizing passes our builds skipped, read from the compiler's phase
trace.

Usage: tools/bench/run_bench.py [--sdcc] [--build DIR] [--csmith N]
"""
import argparse
import os
import re
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "sim"))
import csmith_tier_a  # noqa: E402
import peer_run  # noqa: E402

PROGRAMS = os.path.join(HERE, "programs")
KERNELS = ["dhrystone_like", "coremark_like", "whetstone_like"]
SIZE_GOAL = 0.8
SPEED_GOAL = 1.25
FLASH_START = 0x8000
TIME_LIMIT_SECONDS = 300
REL_AREA = re.compile(r"^A (\S+) size ([0-9A-F]+) ", re.M)
MODULE_AREAS = ("CODE", "CONST", "INITIALIZER")
# A row of the per-object table of stm8link's map: code, constants, initialised and zeroed data.
OUR_MODULE_LINE = re.compile(r"^\s+(?:\S*/)?program\.o\s+(\d+)\s+(\d+)\s+(\d+)\s+\d+$", re.M)
CODE_MODEL = "--code_model=small"
TEXT_HEADER = re.compile(r"^text sim_output: \d+ bytes\n", re.M)
CYCLES = re.compile(r"^cycles (\d+)$", re.M)
# The two forms of a pass the phase trace shows as not built yet: an optimizer step and a timed
# low-level phase.
SKIPPED_STEP = re.compile(r"(\S+ \S+ [\w-]+): skipped \(not built yet\)$", re.M)
SKIPPED_PHASE = re.compile(r"skipped (.+?): not built yet")
PHASE_TRACE = {"GE_TRACER_TRACE": "1", "GE_TRACER_TIMING": "1"}
# sstm8 starts with SP at the top of RAM; the peer's start-up keeps it there.
PEER_SP = "17ff"


class Benchmark:
    def __init__(self, name, source, expected, options=(), include_dirs=()):
        self.name = name
        self.source = source
        self.expected = expected  # the whole output, or a predicate on it
        self.options = list(options)
        self.include_dirs = list(include_dirs)

    def correct(self, output):
        return self.expected(output) if callable(self.expected) else output == self.expected


def benchmarks(csmith_count, work):
    found = []
    for name in KERNELS:
        with open(os.path.join(PROGRAMS, name + ".expected")) as f:
            found.append(Benchmark(name, os.path.join(PROGRAMS, name + ".c"), f.read()))
    for seed, checksum, _ in csmith_tier_a.read_seeds()[:csmith_count]:
        directory = os.path.join(work, "csmith-%d" % seed)
        os.makedirs(directory)
        source = csmith_tier_a.generate(seed, directory)
        expected = "checksum = %s\n" % checksum
        found.append(Benchmark("csmith-%d" % seed, source, expected, csmith_tier_a.PROGRAM_OPTIONS,
                               [csmith_tier_a.CSMITH_HEADERS]))
    return found


def flash_bytes(ihx_path):
    """The bytes an Intel HEX image places in flash (from 0x8000)."""
    total, base = 0, 0
    with open(ihx_path) as f:
        for line in f:
            line = line.strip()
            if not line.startswith(":"):
                continue
            count, address, kind = int(line[1:3], 16), int(line[3:7], 16), int(line[7:9], 16)
            if kind == 4:
                base = int(line[9:13], 16) << 16
            elif kind == 0 and base + address >= FLASH_START:
                total += count
    return total


def core_run(stm8trace, image, map_path, sp=None, peer_memory=False):
    """(output text, cycles) of a run on the project's core, or raises RuntimeError."""
    command = [stm8trace, "--end", "--map", map_path, "--ram", "sim_output:sim_output_count"]
    if sp:
        command += ["--sp", sp]
    if peer_memory:
        command.append("--peer-memory")
    done = subprocess.run(command + [image], capture_output=True, text=True, errors="replace",
                          timeout=TIME_LIMIT_SECONDS)
    header = TEXT_HEADER.search(done.stdout)
    if done.returncode != 0 or not header:
        raise RuntimeError("stm8trace: " + (done.stderr.strip() or "status %d" % done.returncode))
    return done.stdout[header.end():], int(CYCLES.search(done.stdout).group(1))


class Figures:
    """One build of one benchmark: its sizes and cycles, or why there are none."""

    def __init__(self):
        self.module = self.image = self.sstm8 = self.core = None
        self.problem = None
        self.skipped = set()


def peer_figures(benchmark, mode, stm8trace, work):
    figures = Figures()
    try:
        ihx, map_path = peer_run.build(benchmark.source, work, mode, benchmark.options, benchmark.include_dirs,
                                       TIME_LIMIT_SECONDS)
        with open(os.path.join(work, "program.rel")) as f:
            areas = {name: int(size, 16) for name, size in REL_AREA.findall(f.read())}
        figures.module = sum(areas.get(name, 0) for name in MODULE_AREAS)
    except peer_run.PeerError as e:
        figures.problem = str(e).replace(work + "/", "")
        return figures
    return run_image(benchmark, figures, ihx, map_path, stm8trace, work, PEER_SP)


def run_image(benchmark, figures, image, map_path, stm8trace, work, sp=None):
    """Completes the figures with the image's runs on sstm8 and on our core, each checked.
    The peer's images (run with its SP) skip code bytes with an LDF that reads high memory."""
    figures.image = flash_bytes(image)
    try:
        run = peer_run.simulate(image, map_path, work, TIME_LIMIT_SECONDS, cycle_cap=2_000_000_000)
        output, figures.core = core_run(stm8trace, image, map_path, sp, sp is not None)
    except (peer_run.PeerError, RuntimeError) as e:
        figures.problem = str(e).replace(work + "/", "")
        return figures
    if not benchmark.correct(run.output) or not benchmark.correct(output):
        figures.problem = "wrong output: %r on sstm8, %r on our core" % (run.output[:60], output[:60])
        return figures
    figures.sstm8 = run.cycles
    return figures


def first_stop(text):
    lines = [line.strip() for line in text.splitlines() if "rror" in line]
    return lines[0] if lines else (text.strip().splitlines() or ["no message"])[-1]


def our_figures(benchmark, level, build, work):
    """kvcstm8 at the level, linked with stm8link and the runtime library."""
    figures = Figures()
    binaries = os.path.join(build, "bin")
    includes = ["-I", peer_run.HARNESS, "-I", csmith_tier_a.FRONT_END_HEADERS]
    for directory in benchmark.include_dirs:
        includes += ["-I", directory]
    objects = []
    for source, extra in ((os.path.join(peer_run.HARNESS, "harness.c"), []),
                          (benchmark.source, ["-Dmain=program_main", *benchmark.options])):
        target = os.path.join(work, "harness.o" if not extra else "program.o")
        command = [os.path.join(binaries, "kvcstm8"), "--no_wrap_diagnostics", CODE_MODEL, csmith_tier_a.DATA_MODEL,
                   level]
        done = subprocess.run(command + includes + extra + [source, "-o", target], capture_output=True, text=True,
                              errors="replace", timeout=TIME_LIMIT_SECONDS, env={**os.environ, **PHASE_TRACE})
        trace = done.stdout + done.stderr
        figures.skipped.update(SKIPPED_STEP.findall(trace) + SKIPPED_PHASE.findall(trace))
        if done.returncode != 0:
            figures.problem = "kvcstm8 %s: %s" % (level, first_stop(trace))
            return figures
        objects.append(target)
    runtime = os.path.join(build, "runtime", "stm8")
    elf, hex_path, map_path = (os.path.join(work, "program" + suffix) for suffix in (".elf", ".hex", ".map"))
    done = subprocess.run([os.path.join(binaries, "stm8link"), "-o", elf, "--hex", hex_path, "--map", map_path,
                           os.path.join(runtime, "startup_small.o"), *objects, os.path.join(runtime, "kvrt_small.a")],
                          capture_output=True, text=True, errors="replace")
    if done.returncode != 0:
        figures.problem = "stm8link: " + first_stop(done.stderr)
        return figures
    with open(map_path) as f:
        module = OUR_MODULE_LINE.search(f.read())
    figures.module = sum(int(module.group(n)) for n in (1, 2, 3)) if module else None
    return run_image(benchmark, figures, hex_path, map_path, os.path.join(binaries, "stm8trace"), work)


def cell(value):
    return "-" if value is None else str(value)


def ratio(numerator, denominator, goal, at_least):
    if numerator is None or denominator is None or denominator == 0:
        return "n/a"
    value = numerator / denominator
    met = value >= goal if at_least else value <= goal
    return "%.2f (goal %s %.2f: %s)" % (value, ">=" if at_least else "<=", goal, "met" if met else "missed")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--sdcc", action="store_true", help="also build and run the peer's images")
    parser.add_argument("--build", default=os.path.join(peer_run.ROOT, "build"), help="the build tree")
    parser.add_argument("--csmith", type=int, default=10, help="tier-A programs to include")
    args = parser.parse_args()
    stm8trace = os.path.join(args.build, "bin", "stm8trace")
    columns = ("benchmark", "build", "module bytes", "image bytes", "sstm8 cycles", "core cycles")
    print("%-16s %-22s %12s %12s %13s %12s" % columns)
    skipped = set()
    with tempfile.TemporaryDirectory() as work:
        for benchmark in benchmarks(args.csmith, work):
            rows = [("ours -Ohz", lambda w: our_figures(benchmark, "-Ohz", args.build, w)),
                    ("ours -Ohs", lambda w: our_figures(benchmark, "-Ohs", args.build, w))]
            if args.sdcc:
                rows.append(("sdcc --opt-code-size", lambda w: peer_figures(benchmark, "size", stm8trace, w)))
                rows.append(("sdcc", lambda w: peer_figures(benchmark, "plain", stm8trace, w)))
            results = {}
            for label, make in rows:
                directory = tempfile.mkdtemp(dir=work)
                results[label] = figures = make(directory)
                skipped |= figures.skipped
                if figures.problem:
                    print("%-16s %-22s %s" % (benchmark.name, label, figures.problem), flush=True)
                else:
                    print("%-16s %-22s %12s %12s %13s %12s" % (benchmark.name, label, cell(figures.module),
                                                              cell(figures.image), cell(figures.sstm8),
                                                              cell(figures.core)), flush=True)
            if args.sdcc:
                size, speed = results["ours -Ohz"], results["ours -Ohs"]
                peer = results["sdcc --opt-code-size"]
                print("%-16s size ours/sdcc %s; speed sdcc/ours %s" % (
                    benchmark.name, ratio(size.module, peer.module, SIZE_GOAL, False),
                    ratio(peer.sstm8, speed.sstm8, SPEED_GOAL, True)), flush=True)
    print("optimizing passes skipped (not built yet): %d" % len(skipped))
    for name in sorted(skipped):
        print("  " + name)
    return 0


if __name__ == "__main__":
    sys.exit(main())
