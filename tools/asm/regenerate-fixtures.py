#!/usr/bin/env python3
"""Regenerates the assembler's fixtures with the outside assembler sdasstm8 (Debian's sdcc
package), so that the tests themselves need no peer:

  * tests/compiler_core/assembler/stm8/Inputs/dw-expressions.txt, one expression per line,
    each assembled as ".dw expression", becomes dw-expressions.expected ("bytes<TAB>expression"
    per line); the tests assemble "DC16 expression" and compare.
  * relocations.expected: lines that name a symbol L at 0x8040, assembled from 0x8000 and
    linked by sdldstm8 ("address<TAB>bytes<TAB>the line in this assembler's syntax"; the bytes
    are the linked image's, since the listing leaves relative jumps to the linker); the tests
    assemble the line in ELF mode with L external, apply its relocations and compare.
  * tests/e2e/asm/Inputs/directives-sdas.asm, the instructions of the directive corpus
    directives.s as they are linked there, becomes directives-sdas.expected ("address<TAB>bytes
    <TAB>line" per instruction); the corpus test links its object and compares the image.

Review the diff before committing: regeneration can freeze a wrong answer.

Usage: tools/asm/regenerate-fixtures.py
"""
import os
import re
import subprocess
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
INPUTS = os.path.join(ROOT, "tests", "compiler_core", "assembler", "stm8", "Inputs")
LISTING_LINE = re.compile(r"^\s+[0-9A-F]{6}((?: [0-9A-F]{2})+)\s+\d+\s+\.dw\s+(.*?)\s*$")
ADDRESSED_LINE = re.compile(r"^\s+([0-9A-F]{6})((?: [0-9A-F]{2})+)\s+(?:\[\s*\d+\]\s+)?\d+\s+(.*?)\s*$")
# The outside assembler's line and the same line in this assembler's syntax.
RELOCATED = [
    ("ldw x,#L", "LDW X,#L"),
    ("call L", "CALL L"),
    ("jra L", "JRA L"),
    ("ld a,#<L", "LD A,#LOW L"),
    ("ld a,#>L", "LD A,#HIGH L"),
    (".dw L+4", "DC16 L+4"),
    ("ldw y,#L-2", "LDW Y,#L-2"),
    ("jp L", "JP L"),
]


def listed(source_text, name, image=None):
    """The listing's lines; with an image dictionary, the linked bytes by address too."""
    with tempfile.TemporaryDirectory() as work:
        source = os.path.join(work, name + ".s")
        with open(source, "w") as g:
            g.write(source_text)
        subprocess.run(["sdasstm8", "-l", "-o", source], cwd=work, check=True, capture_output=True)
        if image is not None:
            subprocess.run(["sdldstm8", "-i", name + ".ihx", name + ".rel"], cwd=work, check=True,
                           capture_output=True)
            for record in open(os.path.join(work, name + ".ihx")).read().split():
                count, address, kind = int(record[1:3], 16), int(record[3:7], 16), record[7:9]
                if kind == "00":
                    for k in range(count):
                        image[address + k] = int(record[9 + 2 * k:11 + 2 * k], 16)
        return open(os.path.join(work, name + ".lst")).read().splitlines()


def dw_expressions():
    with open(os.path.join(INPUTS, "dw-expressions.txt")) as f:
        expressions = [line.strip() for line in f if line.strip()]
    text = "\t.area CODE (ABS)\n\t.org 0\n" + "".join("\t.dw " + e + "\n" for e in expressions)
    listing = listed(text, "dw")
    rows = []
    for text in listing:
        m = LISTING_LINE.match(text)
        if m:
            rows.append(m.group(1).strip() + "\t" + m.group(2))
    if len(rows) != len(expressions):
        raise SystemExit("regenerate-fixtures: %d expressions, %d listed" % (len(expressions), len(rows)))
    with open(os.path.join(INPUTS, "dw-expressions.expected"), "w") as f:
        f.write("\n".join(rows) + "\n")


def relocations():
    text = "\t.area CODE (ABS)\n\t.org 0x8000\n"
    text += "".join("\t" + sdas + "\n" for sdas, _ in RELOCATED)
    text += "\t.org 0x8040\nL:\tnop\n"
    rows = []
    image = {}
    for line in listed(text, "reloc", image):
        m = ADDRESSED_LINE.match(line)
        if not m or m.group(3) not in dict(RELOCATED):
            continue
        address, size = int(m.group(1), 16), len(m.group(2).split())
        linked = " ".join("%02X" % image[address + k] for k in range(size))
        rows.append("%s\t%s\t%s" % (m.group(1), linked, dict(RELOCATED)[m.group(3)]))
    if len(rows) != len(RELOCATED):
        raise SystemExit("regenerate-fixtures: %d relocated lines, %d listed" % (len(RELOCATED), len(rows)))
    with open(os.path.join(INPUTS, "relocations.expected"), "w") as f:
        f.write("\n".join(rows) + "\n")


def directive_corpus():
    folder = os.path.join(ROOT, "tests", "e2e", "asm", "Inputs")
    with open(os.path.join(folder, "directives-sdas.asm")) as f:
        text = f.read()
    rows = []
    for line in listed(text, "directives"):
        m = ADDRESSED_LINE.match(line)
        if m:
            rows.append("%s\t%s\t%s" % (m.group(1), m.group(2).strip(), m.group(3)))
    with open(os.path.join(folder, "directives-sdas.expected"), "w") as f:
        f.write("\n".join(rows) + "\n")


if __name__ == "__main__":
    dw_expressions()
    relocations()
    directive_corpus()
