"""The code of an asmprobe listing on one line: each item's bytes in source order, ".." for a
byte the linker fills in, as kobindump.py --code writes a module's."""
import sys

with open(sys.argv[1]) as listing:
    print("".join("".join(line.split("  | ", 1)[0].split()[1:]) for line in listing if "  | " in line))
