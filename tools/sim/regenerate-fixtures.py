#!/usr/bin/env python3
"""Regenerates the simulator core's test fixtures with the peer tools from Debian's sdcc
and sdcc-ucsim packages, so that the tests themselves need no peer:

  * the decode corpus: tests/driver/sim/core/Inputs/decode-corpus.s, assembled by
    sdasstm8, becomes decode-corpus.txt ("bytes<TAB>source line" per instruction, a
    local label at the instruction's start written as '.');
  * the lockstep fixtures: every tests/e2e/sim/Inputs/*.c is compiled by sdcc -mstm8 into
    a .ihx and run on sstm8, which records the registers before every instruction up to
    the program's closing BREAK, and then the RAM, into a .trace in stm8trace's format.
    The programs loop on themselves after the BREAK, since sstm8 is stepped for more
    instructions than they take. A program too long for that, which says "sstm8-end-state",
    gets a .end instead: "instructions N", the registers at the BREAK, then the RAM;
  * the interrupt programs: every tests/driver/sim/driver/Inputs/*.c is compiled into a
    .ihx, and those that say "sstm8-trace" are recorded into a .trace as above (sstm8
    raises their interrupts from its own timer model).

A first line "/* sdcc-options: ... */" in a C program adds compiler options. The sstm8 run
starts from RAM filled with 0x9D (the simulator's never-written value) and keeps the SP
that sstm8 sets at reset, 0x17FF; the lit tests pass that SP to stm8trace. sstm8 counts
the reset vector's INT as an instruction, so its first record is the state after it.

Review the diff before committing: regeneration can freeze a wrong answer.

Usage: tools/sim/regenerate-fixtures.py [--only NAME...]
"""
import argparse
import os
import re
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
CORE_INPUTS = os.path.join(ROOT, "tests", "driver", "sim", "core", "Inputs")
LOCKSTEP_INPUTS = os.path.join(ROOT, "tests", "e2e", "sim", "Inputs")
INTERRUPT_INPUTS = os.path.join(ROOT, "tests", "driver", "sim", "driver", "Inputs")
RAM_END = 0x1800
FILL = 0x9D

LISTING_LINE = re.compile(r"^\s+[0-9A-F]{6}((?: [0-9A-F]{2})+)\s+\[\s*\d+\]\s+\d+\s+(.*?)\s*$")
LOCAL_LABEL = re.compile(r"^(\d+\$):\s*(.*)$")
STOP_RECORD = re.compile(
    r"Stop at 0x([0-9a-f]+):.*?Flags= 0x([0-9a-f]{2}).*?A= 0x([0-9a-f]{2}).*?"
    r"X= 0x([0-9a-f]{4}).*?Y= 0x([0-9a-f]{4}).*?SP= 0x([0-9a-f]{4})(.*?)(?=Stop at|\Z)",
    re.S)
NEXT_IS_BREAK = re.compile(r"^0x[0-9a-f]+\s+8b\s+break\b", re.M)
DUMP_LINE = re.compile(r"^0x([0-9a-f]{5})((?: [0-9a-f]{2}){1,8})", re.M)
RUN_STOP = re.compile(r"^Stop at 0x([0-9a-f]+):", re.M)
INSTRUCTION_COUNTER = re.compile(r"^Inst= (\d+)", re.M)
END_STATE_ONLY = "sstm8-end-state"


def run(args, **kwargs):
    return subprocess.run(args, check=True, capture_output=True, encoding="latin-1", **kwargs)


def decode_corpus():
    source = os.path.join(CORE_INPUTS, "decode-corpus.s")
    with tempfile.TemporaryDirectory() as work:
        copy = os.path.join(work, "corpus.s")
        with open(source) as f, open(copy, "w") as g:
            g.write(f.read())
        run(["sdasstm8", "-l", "-o", copy], cwd=work)
        listing = open(os.path.join(work, "corpus.lst")).read().splitlines()
    lines = []
    for text in listing:
        m = LISTING_LINE.match(text)
        if not m:
            continue
        source = m.group(2).strip()
        # A local label at the instruction's start reads as '.'.
        labelled = LOCAL_LABEL.match(source)
        if labelled:
            source = labelled.group(2).replace(labelled.group(1), ".")
        lines.append(m.group(1).strip().lower() + "\t" + source)
    with open(os.path.join(CORE_INPUTS, "decode-corpus.txt"), "w") as f:
        f.write("\n".join(lines) + "\n")
    print("decode-corpus.txt: %d instructions" % len(lines))


def compile_program(c_file, work):
    name = os.path.splitext(os.path.basename(c_file))[0]
    first = open(c_file).readline()
    m = re.match(r"/\* sdcc-options: (.*?) \*/", first)
    options = m.group(1).split() if m else []
    ihx = os.path.join(work, name + ".ihx")
    run(["sdcc", "-mstm8", "--out-fmt-ihx"] + options + [c_file, "-o", ihx], cwd=work)
    return ihx


def sstm8(ihx, work, commands):
    """sstm8's output for the commands, run on the program loaded into RAM filled with FILL."""
    path = os.path.join(work, "commands.txt")
    with open(path, "w") as f:
        f.write('load "%s"\n' % ihx)
        f.write("fill rom 0 0x%x 0x%x\n" % (RAM_END - 1, FILL))
        f.write(commands)
        f.write("quit\n")
    return run(["sstm8", "-t", "STM8S", "-b", "-C", path]).stdout


def state_line(record):
    pc, cc, a, x, y, sp, _ = record.groups()
    return "%06X %s %s %s %s %s" % (int(pc, 16), a.upper(), x.upper(), y.upper(), sp.upper(), cc.upper())


def ram_lines(output):
    """The RAM of the output's last dump, a line per 16 bytes that hold a written byte."""
    ram = bytearray([FILL]) * RAM_END
    for m in DUMP_LINE.finditer(output[output.rfind("dch 0"):]):
        address = int(m.group(1), 16)
        for i, b in enumerate(m.group(2).split()):
            if address + i < RAM_END:
                ram[address + i] = int(b, 16)
    lines = []
    for address in range(0, RAM_END, 16):
        chunk = ram[address:address + 16]
        if any(b != FILL for b in chunk):
            lines.append("ram %04X: " % address + " ".join("%02X" % b for b in chunk))
    return lines


def record(ihx, work, steps):
    """The sstm8 register records up to the closing BREAK, and the RAM; None when
    `steps` did not reach the BREAK."""
    output = sstm8(ihx, work, "step\n" * steps + "dch 0 0x%x\n" % (RAM_END - 1))
    lines = []
    for m in STOP_RECORD.finditer(output):
        lines.append(state_line(m))
        if NEXT_IS_BREAK.search(m.group(7)):
            break
    else:
        return None
    return lines + ram_lines(output)


def record_end(ihx, work):
    """For a program too long for a record of every instruction: its instruction count up to
    the closing BREAK, the registers there and the RAM. sstm8's own instruction counter
    also counts prefix bytes, so the count is the fewest steps that reach the BREAK, found
    by halving between 0 and that counter; a run stops just after the BREAK."""
    output = sstm8(ihx, work, "run\nstate\n")
    after = int(RUN_STOP.findall(output)[-1], 16)
    low, high = 0, int(INSTRUCTION_COUNTER.search(output).group(1))

    def last_record(steps, more=""):
        output = sstm8(ihx, work, "step %d\n" % steps + more)
        return list(STOP_RECORD.finditer(output))[-1], output

    while low < high:
        middle = (low + high) // 2
        if int(last_record(middle)[0].group(1), 16) in (after - 1, after):
            high = middle
        else:
            low = middle + 1
    at_break, output = last_record(low, "dch 0 0x%x\n" % (RAM_END - 1))
    if not NEXT_IS_BREAK.search(at_break.group(7)):
        sys.exit("%s: the run did not stop after a BREAK" % ihx)
    # sstm8 counts the reset vector's INT as a step.
    return ["instructions %d" % (low - 1), state_line(at_break)] + ram_lines(output)


def fixtures(directory, only, traced):
    """Compiles the directory's programs into .ihx files and records a .trace for those
    that `traced` accepts."""
    for entry in sorted(os.listdir(directory)):
        name, ext = os.path.splitext(entry)
        if ext != ".c" or (only and name not in only):
            continue
        c_file = os.path.join(directory, entry)
        lines = None
        suffix = ".trace"
        with tempfile.TemporaryDirectory() as work:
            ihx = compile_program(c_file, work)
            if traced(c_file) and END_STATE_ONLY in open(c_file).read():
                lines, suffix = record_end(ihx, work), ".end"
            elif traced(c_file):
                steps = 4096
                lines = record(ihx, work, steps)
                while lines is None:
                    steps *= 2
                    if steps > 1 << 20:
                        sys.exit("%s: no BREAK within %d steps" % (entry, steps // 2))
                    lines = record(ihx, work, steps)
            with open(ihx) as f, open(os.path.join(directory, name + ".ihx"), "w") as g:
                g.write(f.read())
        if lines is None:
            print("%s.ihx" % name)
            continue
        with open(os.path.join(directory, name + suffix), "w") as f:
            f.write("\n".join(lines) + "\n")
        print("%s%s: %d lines" % (name, suffix, len(lines)))


def main():
    parser = argparse.ArgumentParser(description="Regenerates the simulator core's fixtures.")
    parser.add_argument("--only", nargs="*", default=[], help="programs to redo (default: all)")
    args = parser.parse_args()
    if not args.only:
        decode_corpus()
    fixtures(LOCKSTEP_INPUTS, set(args.only), lambda c_file: True)
    fixtures(INTERRUPT_INPUTS, set(args.only), lambda c_file: "sstm8-trace" in open(c_file).read())


if __name__ == "__main__":
    main()
