#!/usr/bin/env python3
"""Regenerates the assembler's fixtures with the outside assembler sdasstm8 (Debian's sdcc
package), so that the tests themselves need no peer:

  * tests/compiler_core/assembler/stm8/Inputs/dw-expressions.txt, one expression per line,
    each assembled as ".dw expression", becomes dw-expressions.expected ("bytes<TAB>expression"
    per line); the tests assemble "DC16 expression" and compare.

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


def dw_expressions():
    with open(os.path.join(INPUTS, "dw-expressions.txt")) as f:
        expressions = [line.strip() for line in f if line.strip()]
    with tempfile.TemporaryDirectory() as work:
        source = os.path.join(work, "dw.s")
        with open(source, "w") as g:
            g.write("\t.area CODE (ABS)\n\t.org 0\n")
            for expression in expressions:
                g.write("\t.dw " + expression + "\n")
        subprocess.run(["sdasstm8", "-l", "-o", source], cwd=work, check=True, capture_output=True)
        listing = open(os.path.join(work, "dw.lst")).read().splitlines()
    rows = []
    for text in listing:
        m = LISTING_LINE.match(text)
        if m:
            rows.append(m.group(1).strip() + "\t" + m.group(2))
    if len(rows) != len(expressions):
        raise SystemExit("regenerate-fixtures: %d expressions, %d listed" % (len(expressions), len(rows)))
    with open(os.path.join(INPUTS, "dw-expressions.expected"), "w") as f:
        f.write("\n".join(rows) + "\n")


if __name__ == "__main__":
    dw_expressions()
