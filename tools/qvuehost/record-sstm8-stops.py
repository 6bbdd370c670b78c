#!/usr/bin/env python3
"""Records what the independent simulator sstm8 (Debian's sdcc-ucsim) shows at a list of
breakpoints of a program, in the debugger's own notation, so that a lit test can compare a
qvuehost session with it without the peer: at each stop the registers as "regs" writes
them ("PC A X Y SP CC") and sixteen bytes at each given address as "x/16" writes them.

The program's ELF file becomes Intel HEX (llvm-objcopy) for sstm8. RAM is filled with 0x9D
(qvuesim's never-written value) before the program is loaded; sstm8 sets SP to 0x17FF at
reset, which the session passes with --sp.

Usage: record-sstm8-stops.py PROGRAM.elf OUTPUT --stops 0x8054,0x8042 --memory 0,0x17F0
"""
import argparse
import os
import re
import subprocess
import tempfile

RAM_END = 0x1800
FILL = 0x9D
STOP = re.compile(
    r"Stop at 0x([0-9a-f]+):.*?Flags= 0x([0-9a-f]{2}).*?A= 0x([0-9a-f]{2}).*?"
    r"X= 0x([0-9a-f]{4}).*?Y= 0x([0-9a-f]{4}).*?SP= 0x([0-9a-f]{4})", re.S)
DUMP = re.compile(r"^0x([0-9a-f]{5})((?: [0-9a-f]{2}){1,8})", re.M)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("program")
    parser.add_argument("output")
    parser.add_argument("--stops", required=True)
    parser.add_argument("--memory", required=True)
    args = parser.parse_args()
    stops = [int(s, 0) for s in args.stops.split(",")]
    memory = [int(m, 0) for m in args.memory.split(",")]
    with tempfile.TemporaryDirectory() as work:
        ihx = os.path.join(work, "program.ihx")
        subprocess.run(["llvm-objcopy", "-O", "ihex", args.program, ihx], check=True)
        commands = ["fill rom 0 0x%x 0x%x" % (RAM_END - 1, FILL), 'load "%s"' % ihx]
        commands += ["break 0x%x" % stop for stop in stops]
        for _ in stops:
            commands.append("run")
            commands += ["dch 0x%x 0x%x" % (at, at + 15) for at in memory]
        commands.append("quit")
        script = os.path.join(work, "commands.txt")
        with open(script, "w") as f:
            f.write("\n".join(commands) + "\n")
        output = subprocess.run(["sstm8", "-t", "STM8S", "-b", "-C", script], check=True, capture_output=True,
                                encoding="latin-1").stdout
    lines = []
    pieces = output.split("Stop at ")[1:]
    if len(pieces) != len(stops):
        raise SystemExit("sstm8 stopped %d times, %d breakpoints" % (len(pieces), len(stops)))
    for piece in pieces:
        pc, cc, a, x, y, sp = STOP.match("Stop at " + piece).groups()
        lines.append("%06X %s %s %s %s %s" % (int(pc, 16), a, x, y, sp, cc))
        dumped = {}
        for m in DUMP.finditer(piece):
            for i, byte in enumerate(m.group(2).split()):
                dumped[int(m.group(1), 16) + i] = byte
        for at in memory:
            lines.append("%06X: " % at + " ".join(dumped[at + i] for i in range(16)))
    with open(args.output, "w") as f:
        f.write("\n".join(lines).upper() + "\n")


if __name__ == "__main__":
    main()
