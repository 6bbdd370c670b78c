#!/usr/bin/env python3
"""Writes C programs of counting loops for the loop transformations' corpus: 8-bit and 16-bit
counters, signed and unsigned, every compare and several steps up and down, constant and
run-time bounds, with bodies that hold counter tests, induction updates, invariant stores,
array accesses and volatile writes, some under a #pragma unroll. Each program's main folds every loop's result into one
checksum and returns it, so the IR interpreter can compare the program through every step.

    loop-corpus.py OUTDIR [COUNT] [PER_FILE]

COUNT loops (200 by default) go PER_FILE (50) to a file, named loops-N.c. The same arguments
always give the same files.
"""

import os
import random
import sys

TYPES = [("unsigned char", 0, 255), ("signed char", -128, 127), ("unsigned int", 0, 65535), ("int", -32768, 32767)]
COMPARES = ["<", "<=", ">", ">=", "!=", "=="]


def loop_header(rng, index):
    """The counter's type, start, compare, bound text and step; the bound is reachable so
    that every loop ends, and no value leaves the counter's type."""
    ctype, low, high = rng.choice(TYPES)
    op = rng.choice(COMPARES)
    up = op in ("<", "<=") or (op in ("!=", "==") and rng.random() < 0.5)
    step = rng.choice([1, 1, 2, 3]) * (1 if up else -1)
    trips = rng.randint(0, 12)
    start = rng.randint(max(low, -40), min(high, 60)) if up else rng.randint(max(low, 40), min(high, 100))
    if ctype.startswith("unsigned") and not up:
        start = max(start, trips * -step + 1)
    end = start + trips * step
    if op == "<":
        bound = end
    elif op == "<=":
        bound = end - step
    elif op == ">":
        bound = end
    elif op == ">=":
        bound = end - step
    elif op == "!=":
        bound = end
    else:
        # `==` runs while the counter equals the bound: one trip or none.
        bound = start if rng.random() < 0.7 else start + step
    bound = max(low, min(high, bound))
    runtime = rng.random() < 0.4
    return ctype, start, op, bound, step, runtime


def body(rng, counter):
    lines = []
    k = rng.randint(-5, 20)
    for _ in range(rng.randint(1, 4)):
        kind = rng.randrange(9)
        if kind == 0:
            lines.append(f"if ({counter} < {k}) s += 3;")
        elif kind == 1:
            lines.append(f"if ({counter} == {k}) s += 5;")
        elif kind == 2:
            lines.append(f"if ({counter} != {k}) s ^= 1;")
        elif kind == 3:
            lines.append(f"x = x + {rng.randint(1, 9)};")
        elif kind == 4:
            lines.append(f"x = x - {rng.randint(1, 9)};")
        elif kind == 5:
            lines.append(f"x = {rng.randint(1, 9)} - x;")
        elif kind == 6:
            lines.append(f"y = {rng.randint(0, 99)};")
        elif kind == 7:
            lines.append(f"s += tab[({counter}) & 15];")
        else:
            lines.append(f"sink = {counter};")
    if rng.random() < 0.3:
        lines.append("p = p + 1;")
    return lines


def function(rng, index):
    ctype, start, op, bound, step, runtime = loop_header(rng, index)
    limit = "n" if runtime else str(bound)
    update = f"i += {step}" if step > 0 else f"i -= {-step}"
    text = [f"int loop{index}({ctype} n) {{",
            "  int s = 0, x = 1, y = 0;",
            "  const unsigned char *p = bytes;"]
    if rng.random() < 0.3:
        text.append(f"#pragma unroll={rng.randint(2, 5)}")
    text += [f"  for ({ctype} i = {start}; i {op} {limit}; {update}) {{"]
    text += ["    " + line for line in body(rng, "i")]
    text += ["  }", "  return s + x * 7 + y * 11 + (int)(p - bytes) * 13;", "}", ""]
    return "\n".join(text), f"loop{index}({bound})"


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    outdir = sys.argv[1]
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 200
    per_file = int(sys.argv[3]) if len(sys.argv) > 3 else 50
    rng = random.Random(128)
    os.makedirs(outdir, exist_ok=True)
    for first in range(0, count, per_file):
        functions = []
        calls = []
        for index in range(first, min(count, first + per_file)):
            text, call = function(rng, index)
            functions.append(text)
            calls.append(call)
        with open(os.path.join(outdir, f"loops-{first // per_file}.c"), "w", encoding="utf-8") as out:
            out.write("/* Written by tools/goir/loop-corpus.py. */\n")
            out.write("int tab[16] = {3, 1, 4, 1, 5, 9, 2, 6, 5, 3, 5, 8, 9, 7, 9, 3};\n")
            out.write("unsigned char bytes[64];\nvolatile int sink;\n\n")
            out.write("\n".join(functions))
            out.write("int main(void) {\n  unsigned int sum = 0;\n")
            for call in calls:
                out.write(f"  sum = sum * 3 + (unsigned int){call};\n")
            out.write("  return (int)(sum & 0x7fff);\n}\n")


if __name__ == "__main__":
    main()
