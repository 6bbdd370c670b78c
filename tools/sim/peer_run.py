"""Builds a C program with the run harness by sdcc -mstm8 and runs it on sstm8 to its BREAK:
the peer side of the whole-program checks, shared by the tier-A seed selection, the
regeneration of the small programs' fixtures and the benchmarks.

A program is compiled with its main renamed to program_main; the harness's main calls it and
ends at a BREAK. After the run, the harness's output buffer is read at the address sdcc's link
map gives."""
import os
import re
import subprocess

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
HARNESS = os.path.join(ROOT, "tests", "run", "harness")
SDCC_MODES = {"size": ["--opt-code-size"], "plain": []}

SDCC_MAP_SYMBOL = re.compile(r"^\s+([0-9A-F]{8})\s+(\S+)", re.M)
STM8LINK_MAP_SYMBOL = re.compile(r"^\s+0x([0-9A-F]{6})\s+\d+\s+(?:global|weak)\s+(\S+)", re.M)
DUMP_LINE = re.compile(r"^0x([0-9a-f]{5})((?: [0-9a-f]{2}){1,8})", re.M)
TICKS = re.compile(r"^Simulated (\d+) ticks", re.M)
INSTRUCTIONS = re.compile(r"^Inst= (\d+)", re.M)
STOP = re.compile(r"^Stop at 0x([0-9a-f]+): \((\d+)\)", re.M)


class PeerError(Exception):
    """A program the peer does not build or run to its BREAK; the text says where it stopped."""


def run(args, timeout, cwd=None):
    try:
        done = subprocess.run(args, capture_output=True, encoding="latin-1", timeout=timeout, cwd=cwd)
    except subprocess.TimeoutExpired:
        raise PeerError("%s: no end within %d s" % (os.path.basename(args[0]), timeout))
    if done.returncode != 0:
        lines = (done.stderr + done.stdout).strip().splitlines()
        errors = ([line for line in lines if "error" in line.lower()] or
                  [line for line in lines if "warning" not in line.lower()] or lines)
        raise PeerError("%s: %s" % (os.path.basename(args[0]), errors[0] if errors else "status %d" % done.returncode))
    return done.stdout


def build(source, work, mode="size", options=(), include_dirs=(), timeout=120):
    """The .ihx and .map of the program built with the harness; PeerError when sdcc refuses it."""
    base = ["sdcc", "-mstm8", *SDCC_MODES[mode], *options, "-I", HARNESS, *["-I" + d for d in include_dirs]]
    harness = os.path.join(work, "harness.rel")
    program = os.path.join(work, "program.rel")
    run(base + ["-c", os.path.join(HARNESS, "harness.c"), "-o", harness], timeout)
    run(base + ["-c", "-Dmain=program_main", os.path.abspath(source), "-o", program], timeout)
    ihx = os.path.join(work, "program.ihx")
    run(base + ["--out-fmt-ihx", harness, program, "-o", ihx], timeout)
    return ihx, os.path.join(work, "program.map")


def symbols(map_path):
    """The global symbols of a link map, sdcc's or stm8link's, by their C names (a linker's
    leading underscore dropped)."""
    text = open(map_path, encoding="latin-1").read()
    pattern = STM8LINK_MAP_SYMBOL if text.startswith("stm8link map") else SDCC_MAP_SYMBOL
    return {name[1:] if name.startswith("_") else name: int(value, 16) for value, name in pattern.findall(text)}


def read_ram(output, address, length):
    ram = {}
    for m in DUMP_LINE.finditer(output):
        start = int(m.group(1), 16)
        for i, b in enumerate(m.group(2).split()):
            ram[start + i] = int(b, 16)
    return bytes(ram.get(address + i, 0) for i in range(length))


class PeerRun:
    """The end of a run on sstm8: the harness's output text, the clock and instruction counts."""

    def __init__(self, output, cycles, instructions):
        self.output = output
        self.cycles = cycles
        self.instructions = instructions


def simulate(ihx, map_path, work, timeout=120, cycle_cap=400_000_000):
    """Runs an Intel HEX image on sstm8 from reset to the BREAK that ends the harness."""
    names = symbols(map_path)
    buffer, counter = names["sim_output"], names["sim_output_count"]
    commands = os.path.join(work, "sstm8.cmd")
    with open(commands, "w") as f:
        f.write('load "%s"\nrun\nstate\ndch 0x%x 0x%x\ndch 0x%x 0x%x\nquit\n'
                % (ihx, counter, counter + 1, buffer, buffer + 255))
    output = run(["sstm8", "-t", "STM8S", "-b", "-C", commands], timeout)
    stops = STOP.findall(output)
    ticks = TICKS.search(output)
    if not stops or not ticks:
        raise PeerError("sstm8: the run did not stop")
    cycles = int(ticks.group(1))
    if cycles > cycle_cap:
        raise PeerError("sstm8: more than %d cycles" % cycle_cap)
    after = output[output.rfind("dch 0x%x" % counter):]
    count_bytes = read_ram(after, counter, 2)
    count = count_bytes[0] << 8 | count_bytes[1]
    text = read_ram(after, buffer, min(count, 256)).decode("latin-1")
    return PeerRun(text, cycles, int(INSTRUCTIONS.search(output).group(1)))
