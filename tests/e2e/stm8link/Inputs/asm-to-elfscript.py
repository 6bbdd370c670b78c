#!/usr/bin/env python3
"""Turns what `asmprobe --elf` prints for a text of assembler lines (each item's address,
bytes and line, each relocation's type, place, symbol and addend) into an elfscript script
of one code section, so that the linker's tests link real output of the assembler.

A label at the start of a line ("name:  NOP") becomes a symbol at its line's address,
public when the command line names it; the symbols the relocations name become externs,
numbered as they first appear.

Usage: asmprobe --elf --extern=... FILE | asm-to-elfscript.py OBJECT SECTION [PUBLIC...] > SCRIPT
"""
import re
import sys

ITEM = re.compile(r"^([0-9A-F]{6})  ((?:[0-9A-F]{2} ?)*)\s*\| ?(.*)$")
RELOCATION = re.compile(r"^\s+reloc (\d+) at (\d+) (\S+) addend (-?\d+)$")
LABEL = re.compile(r"^([A-Za-z_?][A-Za-z0-9_?$]*):")
# The field width of each relocation type the assembler writes.
WIDTH = {1: 4, 2: 1, 3: 2, 4: 3, 5: 1, 6: 2, 7: 3, 8: 4, 9: 1, 10: 1, 11: 1, 12: 1, 13: 2, 14: 2}


def main():
    name, section, public = sys.argv[1], sys.argv[2], set(sys.argv[3:])
    items, externs, labels = [], [], {}
    for line in sys.stdin:
        line = line.rstrip("\n")
        item = ITEM.match(line)
        if item:
            address = int(item.group(1), 16)
            items.append({"address": address, "bytes": [int(b, 16) for b in item.group(2).split()], "relocations": []})
            # The probe lists a label's line once for the label and again for its item.
            label = LABEL.match(item.group(3).strip())
            if label:
                labels.setdefault(label.group(1), address)
            continue
        relocation = RELOCATION.match(line)
        if relocation:
            kind, at, symbol, addend = relocation.groups()
            if symbol not in externs:
                externs.append(symbol)
            items[-1]["relocations"].append((int(kind), int(at), externs.index(symbol), int(addend)))
            continue
        if line.startswith("size "):
            break
        sys.exit("asm-to-elfscript: not an asmprobe line: " + line)
    start = items[0]["address"] if items else 0
    size = sum(len(i["bytes"]) for i in items)
    out = ["object name=%s.s" % name, "part 1 %s size=%d alloc exec" % (section, size)]
    out += ["extern %d %s kind=1" % (n, symbol) for n, symbol in enumerate(externs)]
    out.append("begin 1")
    out += ["label %s loc:1:%d kind=1%s" % (label, address - start, " public" if label in public else "")
            for label, address in labels.items()]
    for item in items:
        fields, at = [], 0
        for kind, offset, extern, addend in sorted(item["relocations"], key=lambda r: r[1]):
            fields += ["8:0x%02X" % b for b in item["bytes"][at:offset]]
            width = WIDTH[kind]
            fields.append("rela=%d,%d,%d,ext:%d %d:0" % (kind, width, addend, extern, 8 * width))
            at = offset + width
        fields += ["8:0x%02X" % b for b in item["bytes"][at:]]
        if fields:
            out.append("data " + " ".join(fields))
    out.append("write %s.o" % name)
    print("\n".join(out))


if __name__ == "__main__":
    main()
