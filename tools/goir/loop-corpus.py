#!/usr/bin/env python3
"""Writes C programs of counting loops for the loop transformations' corpus: 8-bit and 16-bit
counters, signed and unsigned, every compare and several steps up and down, constant and
run-time bounds, with bodies that hold counter tests, induction updates, invariant stores,
array accesses and volatile writes, some under a #pragma unroll. Each program's main folds every loop's result into one
checksum and returns it, so the IR interpreter can compare the program through every step.

    loop-corpus.py OUTDIR [COUNT] [PER_FILE] [NESTS]

COUNT loops (200 by default) go PER_FILE (50) to a file, named loops-N.c. NESTS nests (none by
default) of an outer loop around one inner loop, their bounds constant, run-time or the outer
counter, go PER_FILE to a file too, named nests-N.c, so that unroll-and-jam and the collapse
have work. The same arguments always give the same files.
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
    update = step_text("i", step)
    text = [f"int loop{index}({ctype} n) {{",
            "  int s = 0, x = 1, y = 0;",
            "  const unsigned char *p = bytes;"]
    if rng.random() < 0.3:
        text.append(f"#pragma unroll={rng.randint(2, 5)}")
    text += [f"  for ({ctype} i = {start}; i {op} {limit}; {update}) {{"]
    text += ["    " + line for line in body(rng, "i")]
    text += ["  }", "  return s + x * 7 + y * 11 + (int)(p - bytes) * 13;", "}", ""]
    return "\n".join(text), f"loop{index}({bound})"


def nest(rng, index):
    """A nest of one inner loop: a general one, or one of the shapes that the collapse (one
    array indexed j * M + i) or unroll-and-jam (a row sum per outer trip) take, at times with
    one thing changed that they must refuse."""
    kind = rng.randrange(3)
    if kind == 1:
        return flat_nest(rng, index)
    if kind == 2:
        return row_nest(rng, index)
    return general_nest(rng, index)


def nest_function(index, otype, itype, lines, call, pragma):
    text = [f"int nest{index}({otype} n, {itype} m) {{",
            "  int s = 0, x = 1, y = 0;",
            "  const unsigned char *p = bytes;",
            "  int *q = &mat[index_of(m)][3];"]
    if pragma:
        text.append(f"#pragma unroll={pragma}")
    text += ["  " + line for line in lines]
    text += ["  return s + x * 7 + y * 11 + (int)(p - bytes) * 13 + *q;", "}", ""]
    return "\n".join(text), call


def counted(rng, low, high):
    """A bound from low to high, and whether it is passed at run time."""
    return rng.randint(low, high), rng.random() < 0.4


def flat_nest(rng, index):
    otype = rng.choice(["unsigned char", "unsigned char", "unsigned int", "int"])
    rows, outer_runtime = counted(rng, 0, 7)
    shift = rng.randint(1, 3)
    columns = 1 << shift
    index_text = f"(j << {shift}) + i" if rng.random() < 0.5 else f"j * {columns} + i"
    value = f"flat[{index_text}]" + (f" * {rng.randint(2, 5)}" if rng.random() < 0.3 else "")
    # At times one change the combined counter cannot stand for.
    change = rng.randrange(8)
    itype = rng.choice(["signed char", "unsigned char"]) if change == 0 else otype
    inner_start = 1 if change == 1 else 0
    if change == 2:
        value += " + i"
    outer_limit = "n" if outer_runtime else str(rows)
    lines = [f"for ({otype} j = 0; j < {outer_limit}; j++)",
             f"  for ({itype} i = {inner_start}; i < {columns}; i++) s += {value};"]
    if change == 3:
        lines = [lines[0] + " {", lines[1], "  s += j;", "}"]
    return nest_function(index, otype, itype, lines, f"nest{index}({rows}, 0)", None)


def row_nest(rng, index):
    otype = rng.choice(["unsigned char", "int"])
    itype = otype if rng.random() < 0.8 else "unsigned char"
    rows, outer_runtime = counted(rng, 0, 8)
    columns, inner_runtime = counted(rng, 0, 8)
    outer_limit = "n" if outer_runtime else str(rows)
    inner_limit = "m" if inner_runtime else str(columns)
    change = rng.randrange(8)
    if change == 0:
        inner_limit = "j"
    add = "mat[j][i]"
    if change == 1:
        add += " + y"
    elif change == 2:
        add = "weigh(i)"
    outer = ["y = j * 5;"] if change == 1 else []
    inner = f"t += {add};" if change != 3 else f"{{ t += {add}; *q = (int)i; }}"
    lines = [f"for ({otype} j = 0; j < {outer_limit}; j++) {{",
             *["  " + line for line in outer],
             "  unsigned int t = 0;",
             f"  for ({itype} i = 0; i < {inner_limit}; i++) {inner}",
             "  row[j] = t;",
             "}",
             "s = (int)(row[0] + row[1] * 3 + row[7] * 5);"]
    pragma = rng.randint(2, 4) if rng.random() < 0.2 else None
    return nest_function(index, otype, itype, lines, f"nest{index}({rows}, {columns})", pragma)


def general_nest(rng, index):
    """An outer loop over j around one inner loop over i. The inner bound is a constant, the
    run-time m or j itself (a triangle, which no transformation of a nest may take as
    invariant); the body reads both counters, sometimes the matrix, and at times stores
    through the pointer or calls, which keep a nest from being jammed."""
    otype, ostart, oop, obound, ostep, oruntime = loop_header(rng, index)
    itype, istart, iop, ibound, istep, iruntime = loop_header(rng, index)
    # j may be negative or above the inner counter's range: a triangle's counters are both
    # unsigned bytes or both signed ints, whose inner one holds every outer value, and it
    # counts up below j, which ends before the counter could wrap.
    triangle = otype in ("unsigned char", "int") and rng.random() < 0.4
    if triangle:
        itype, istart, iop, istep = otype, rng.randint(0, 5), "<", rng.choice([1, 2])
    outer_limit = "n" if oruntime else str(obound)
    inner_limit = "j" if triangle else "m" if iruntime else str(ibound)
    # Up to 144 trips: a pointer stepped on each would leave the 64 bytes.
    body_lines = [line for line in body(rng, "i") if not line.startswith("p = ")]
    extra = rng.randrange(5)
    if extra == 0:
        body_lines.append("s += mat[j & 7][i & 7];")
    elif extra == 1:
        body_lines.append("x = x + (j & 3);")
    elif extra == 2:
        body_lines.append("mat[j & 7][i & 7] = (int)(i & 7);")
    elif extra == 3:
        body_lines.append("*q = (int)i;")
    else:
        body_lines.append("s += weigh(i & 15);")
    lines = []
    if rng.random() < 0.3:
        lines.append(f"#pragma unroll={rng.randint(2, 4)}")
    lines.append(f"for ({otype} j = {ostart}; j {oop} {outer_limit}; {step_text('j', ostep)}) {{")
    if rng.random() < 0.2:
        lines.append(f"#pragma unroll={rng.randint(2, 4)}")
    lines.append(f"  for ({itype} i = {istart}; i {iop} {inner_limit}; {step_text('i', istep)}) {{")
    lines += ["    " + line for line in body_lines]
    lines.append("  }")
    # Code behind the inner loop keeps the nest from being collapsed.
    if rng.random() < 0.5:
        lines.append("  s += j & 3;")
    lines.append("}")
    return nest_function(index, otype, itype, lines, f"nest{index}({obound}, {ibound})", None)


def step_text(counter, step):
    return f"{counter} += {step}" if step > 0 else f"{counter} -= {-step}"


# What only the nests read, and their values: small, so that no sum of a nest overflows.
NEST_SETUP = "  for (int k = 0; k < 64; k++) {\n    flat[k] = (unsigned char)(k * 7 & 15);\n    mat[k >> 3][k & 7] = k * 5 & 7;\n  }\n"
NEST_PRELUDE = ("int mat[8][8];\nunsigned char flat[64];\nunsigned int row[8];\n"
                "static unsigned char index_of(unsigned int m) { return (unsigned char)(m & 7); }\n"
                "static int weigh(int i) { return i * 3 + 1; }\n")


def write_files(outdir, stem, count, per_file, rng, make, prelude, setup):
    for first in range(0, count, per_file):
        functions = []
        calls = []
        for index in range(first, min(count, first + per_file)):
            text, call = make(rng, index)
            functions.append(text)
            calls.append(call)
        with open(os.path.join(outdir, f"{stem}-{first // per_file}.c"), "w", encoding="utf-8") as out:
            out.write("/* Written by tools/goir/loop-corpus.py. */\n")
            out.write("int tab[16] = {3, 1, 4, 1, 5, 9, 2, 6, 5, 3, 5, 8, 9, 7, 9, 3};\n")
            out.write("unsigned char bytes[64];\nvolatile int sink;\n" + prelude + "\n")
            out.write("\n".join(functions))
            out.write("int main(void) {\n  unsigned int sum = 0;\n" + setup)
            for call in calls:
                out.write(f"  sum = sum * 3 + (unsigned int){call};\n")
            out.write("  return (int)(sum & 0x7fff);\n}\n")


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    outdir = sys.argv[1]
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 200
    per_file = int(sys.argv[3]) if len(sys.argv) > 3 else 50
    nests = int(sys.argv[4]) if len(sys.argv) > 4 else 0
    os.makedirs(outdir, exist_ok=True)
    write_files(outdir, "loops", count, per_file, random.Random(128), function, "", "")
    write_files(outdir, "nests", nests, per_file, random.Random(1280), nest, NEST_PRELUDE, NEST_SETUP)


if __name__ == "__main__":
    main()
