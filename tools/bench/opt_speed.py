#!/usr/bin/env python3
"""Optimizer speed on generated functions: a chain of ifs over an array of 5,000, 10,000 and
20,000 blocks, ifs nested inside one another and loops nested inside one another as deep, 500 to
4,000 counting loops one after another, a chain of ifs whose arms call a routine nothing
describes among 300 globals (each call may write every one of them: the effects sets of the
data flow and its scans at their widest; once more through dead code alone, which marks live
what defines every global at each call), and a 10,000-line unit of 200 functions. Each source is
run through `goirc` with the optimizer steps built so far (--goir-passes, by default
canonicalize,cfg,update,data-flow,value-numbering,data-flow,dead-code,peephole,update,data-flow,
one run of the loop optimizer (its loop analysis and loop information), gcse, linearize: the
trees in the canonical form every later step expects (global CSE stops on a `>` or `<=` compare
that this form turns around), the blocks built and cleaned up, one data-flow computation over
them, one value-numbering run, the data flow again for one dead-code run, the peephole pass, the
data flow for the loop analysis, global CSE, the blocks laid out), and the time of its
"HighLevel Optimizer" timer (GE_TRACER_TIMING) is divided by the blocks the function has once
built (the if chains, nests and loops) or by the unit's lines. The best of three runs counts. Every later optimizer step adds its pass to the default list.

With --sdcc (on by default when sdcc is found), the same sources are compiled, in the same run,
by `sdcc -mstm8 -S` under a time limit, and its whole compile time is printed beside ours; it does
far more (code generation), so the figures say how long a peer takes for the same source, not
which is faster at the same work. A source that a tool cannot take (a stop, a stack overflow of
the front end on deep nests, the time limit) is reported as such.

With --loop-analysis the loop analysis alone is timed (see LOOP_ANALYSIS_PASSES) on nests and
on loops one after another of 500 to 4,000 loops, the nest sizes above, and the unit, per loop
or per line.

With --loop-transforms the loop optimizer with its transformations on (-Ohs
--no_size_constraints: unrolling, unroll-and-jam, collapse, peeling, code motion, reassociation
and counter test folding, see LOOP_TRANSFORM_OPTIONS) is timed alone over the same steps as the
loop analysis, on loops one after another of 500 to 4,000 loops, on nests and on the unit, per
loop or per line.

With --phase3 the phase-3 rewrites alone are timed (see PHASE3_PASSES) at -Oh under goirc's
accepting test target (every conditional and auto-modifying access wanted, so that every pass
does its work), on the if chains and the unit, per block or per line.

With --rewrite-rounds eight rounds of branch and flag rewriting are timed alone (see
REWRITE_ROUND_PASSES) on a chain of flag tests of 5,000 to 20,000 blocks (flag diamonds, && and
|| chains, bit tests of one byte, two bounds of one value), the if chain and the unit, per block
or per line.

With --bitfield the bit-field pass alone is timed (see BITFIELD_PASSES) at -Oh under goirc's test
target that reads every bit-field, on bit tests and read-modify-write stores of bytes of 5,000 to
20,000 blocks, the if chain and the unit, per block or per line.

With --unroll-growth the size of each function in IR nodes is measured before and after the
loop optimizer (the loop analysis's steps, see LOOP_ANALYSIS_PASSES) under each setting of
UNROLL_GROWTH_SETTINGS, on functions of one loop each (bodies of 1 to 8 terms, constant trip
counts from 2 to 64, a run-time count, and #pragma unroll=64 and =1000000), on loops one after
another and on the unit; the largest growth of a function of one loop is set beside the
unroll controller's budget of that setting.

With --value-numbering one value-numbering run alone is timed (see VALUE_NUMBERING_PASSES) at -Oh,
where loads, stores and the identities are all in play, on the if chain of 5,000 to 20,000 blocks,
on nested ifs of 1,000 to 5,000 and on the unit, per block or per line.

With --shattering variable shattering alone is timed (see SHATTERING_PASSES) on nests and loops
one after another of 500 to 4,000 loops, the if chains, nested ifs of 1,000 and 2,000 and the
unit, per loop, block or line.

Alone means the run with the steps less the same run without them. With --callgrind these seven
modes give valgrind's instruction counts instead of seconds (one run each: they repeat under
load, where times do not)."""
import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

SIZES = (5000, 10000, 20000)
# The converter of the front end's statements recurses into nested statements; shallower nests
# give figures where the deep ones stop there.
NEST_SIZES = (1000, 2000) + SIZES
LOOP_SIZES = (500, 1000, 2000, 4000)
CALL_SIZES = (2000, 5000)
CALLED_GLOBALS = 300
# The steps up to one dead-code run: the calls' case with its marking of definitions measured alone.
DEAD_CODE_PASSES = "canonicalize,cfg,update,data-flow,dead-code"
# The loop analysis alone (--loop-analysis): the loop optimizer's run over the blocks and data
# flow it needs, less the same steps without it. Without a level option every loop
# transformation is off, so the run is the loop scan, the counter table, the loop information
# (exits, exit tests, trip counts, ranges, nest values) and the states' skips.
LOOP_ANALYSIS_BASE = "canonicalize,cfg,update,data-flow"
LOOP_ANALYSIS_PASSES = LOOP_ANALYSIS_BASE + ",loop-optimizer-begin,loop-optimizer,loop-optimizer-end"
LOOP_ANALYSIS_SIZES = (500, 1000, 2000, 4000)
# Every loop transformation on (--loop-transforms): the speed goal without its size limits (the
# balanced goal ignores --no_size_constraints and leaves unroll-and-jam off).
LOOP_TRANSFORM_OPTIONS = ["-Ohs", "--no_size_constraints"]
# The phase-3 rewrites in their pipeline's order, after the steps that give them blocks, a
# dominator tree and a data flow (--phase3).
PHASE3_BASE = "canonicalize,cfg,update,data-flow"
PHASE3_PASSES = (PHASE3_BASE + ",fp-rewrite,noop-removal,boolean-expansion,update,clamp-recognition,update,"
                 "conditional-formation,update,data-flow,increment-folding,volatile-temporaries,update,"
                 "call-result-forwarding,call-forwarding,compound-assignment,address-constant-hoisting")
PHASE3_OPTIONS = ["-Oh", "--goir-target=rewrites"]
# Rewrite rounds (--rewrite-rounds) at the high level, where chain folding and range fusion run,
# over the blocks and the data flow they read: eight rounds one after another, as the pipelines
# run them (less the forward substitution between), so that the figure stands above the noise.
REWRITE_ROUNDS = 8
REWRITE_ROUND_BASE = "canonicalize,cfg,update,data-flow"
REWRITE_ROUND_PASSES = REWRITE_ROUND_BASE + ",rewrite-round" * REWRITE_ROUNDS
# The bit-field pass (--bitfield) over the blocks and the data flow it reads, under the test
# target that reads every bit-field, so that its rewrites run.
BITFIELD_BASE = "canonicalize,cfg,update,data-flow"
BITFIELD_PASSES = BITFIELD_BASE + ",bitfield-rewriting"
BITFIELD_OPTIONS = ["-Oh", "--goir-target=bit-fields"]
# Unrolling's growth (--unroll-growth): each setting with the budget the unroll controller gives
# a loop under it (the STM8's 15 for the balanced goal, twice that for the speed goal, four
# times the speed goal's without size constraints, which the balanced goal ignores: its row
# keeps -Oh's budget), in the controller's units: one per operation, load, store, call,
# induction store and branch, which no node count of the same code stays below.
UNROLL_GROWTH_SETTINGS = [(["-Oh"], 15), (["-Ohs"], 30), (["-Oh", "--no_size_constraints"], 15),
                          (["-Ohs", "--no_size_constraints"], 120)]
UNROLL_TRIPS = (2, 3, 4, 5, 8, 9, 16, 17, 64)
# One value-numbering run (--value-numbering) over the blocks and the data flow it reads.
VALUE_NUMBERING_BASE = "canonicalize,cfg,update,data-flow"
VALUE_NUMBERING_PASSES = VALUE_NUMBERING_BASE + ",value-numbering"
# Variable shattering (--shattering) over the blocks, data flow and dominator tree it reads. A
# nest's headers each hold a dead merge of every later loop's temporaries.
SHATTERING_BASE = "canonicalize,cfg,update,data-flow"
SHATTERING_PASSES = SHATTERING_BASE + ",variable-shattering"
PEER_TIME_LIMIT_SECONDS = 60
TIMER_LINE = re.compile(r"^\s*([0-9.]+)\s+<- HighLevel Optimizer\s*$")


def if_chain(n):
    body = "".join("  if (a[%d]) s += %d;\n" % (i % 16, i % 7) for i in range(n))
    return "int a[16];\nint f(void) {\n  int s = 0;\n%s  return s;\n}\n" % body


def nested_ifs(n):
    opening = "".join("if (a[%d]) { s += %d;\n" % (i % 16, i % 7) for i in range(n))
    return "int a[16];\nint f(void) {\n  int s = 0;\n%s%s\n  return s;\n}\n" % (opening, "}" * n)


def nested_loops(n):
    opening = "".join("while (a[%d]--) { s++;\n" % (i % 16) for i in range(n))
    return "int a[16];\nint f(void) {\n  int s = 0;\n%s%s\n  return s;\n}\n" % (opening, "}" * n)


def sequential_loops(n):
    body = "".join("  for (int i%d = 0; i%d < %d; i%d++) s += a[i%d & 15];\n" % (i, i, 10 + i % 7, i, i)
                   for i in range(n))
    return "int a[16];\nint f(void) {\n  int s = 0;\n%s  return s;\n}\n" % body


def one_loop_functions():
    """Functions of one counting loop each over bodies of 1 to 8 terms a[i]: constant trip
    counts, a run-time one, and two #pragma unroll requests on 64 trips."""
    arrays = "".join("int a%d[64];\n" % j for j in range(8))
    functions = []
    for terms in range(1, 9):
        body = " + ".join("a%d[i]" % j for j in range(terms))
        for trips in UNROLL_TRIPS:
            functions.append("int c%d_%d(void) {\n  int s = 0;\n  for (int i = 0; i < %d; i++) s += %s;\n"
                             "  return s;\n}\n" % (terms, trips, trips, body))
        functions.append("int r%d(int n) {\n  int s = 0;\n  for (int i = 0; i < n; i++) s += %s;\n  return s;\n}\n"
                         % (terms, body))
        for factor in (64, 1000000):
            functions.append("int p%d_%d(void) {\n  int s = 0;\n#pragma unroll=%d\n  for (int i = 0; i < 64; i++) "
                             "s += %s;\n  return s;\n}\n" % (terms, factor, factor, body))
    return arrays + "".join(functions)


def flag_tests(n):
    """About n blocks of what the rewrite rounds take: a flag set on two arms, && and || chains,
    two bits of one byte, two bounds of one value."""
    shapes = ("  if (a[%d] != 0) t = 1; else t = 0;\n  s += t;\n",
              "  if (a[%d] && b) s++;\n",
              "  if ((a[%d] & 1) || (a[%d] & 2)) s--;\n",
              "  if (a[%d] >= 10 && a[%d] < 20) s += 3;\n")
    body = "".join(shapes[i % 4] % ((i % 16,) * shapes[i % 4].count("%d")) for i in range(n // 4))
    return "int a[16];\nint b;\nint f(void) {\n  int s = 0, t;\n%s  return s;\n}\n" % body


def bit_tests(n):
    """About n blocks of what the bit-field pass takes: one-bit tests of bytes through shifts,
    masks and equality, and stores that set one bit of a byte from another."""
    shapes = ("  if ((a[%d] >> 3) & 1) s++;\n",
              "  if ((a[%d] & 0x08) == 0x08) s--;\n",
              "  b[%d] = (b[%d] & 0xF7) | ((a[%d] & 1) << 3);\n  if (b[%d] & 2) s += 2;\n")
    body = "".join(shapes[i % 3] % ((i % 16,) * shapes[i % 3].count("%d")) for i in range(n // 2))
    return "unsigned char a[16], b[16];\nint f(void) {\n  int s = 0;\n%s  return s;\n}\n" % body


def calls_among_globals(n, count=CALLED_GLOBALS):
    declarations = "".join("int g%d;\n" % i for i in range(count))
    body = "".join("  if (g%d) { s += g%d; h(); }\n" % (i % count, (i * 7) % count) for i in range(n))
    return declarations + "void h(void);\nint f(void) {\n  int s = 0;\n%s  return s;\n}\n" % body


def unit(functions=200, lines=10000):
    """Functions of about lines/functions lines each: a loop, branches and a switch."""
    per_function = lines // functions
    text = ["int a[16];\nint b;\n"]
    for k in range(functions):
        text.append("int f%d(int x) {\n  int s = %d;\n  for (int i = 0; i < x; i++) {\n" % (k, k))
        statements = per_function - 10
        for j in range(statements):
            text.append("    if (a[%d] > %d) s += a[%d]; else s -= %d;\n" % (j % 16, j % 9, (j + k) % 16, j % 5)
                        if j % 3 else "    b = b * %d + s;\n" % (j % 11 + 1))
        text.append("  }\n  switch (s & 3) {\n  case 0: s++; break;\n  case 1: s--; break;\n  default: break;\n"
                    "  }\n  return s;\n}\n")
    return "".join(text)


def stop_reason(done):
    lines = (done.stdout + done.stderr).splitlines()
    reasons = [line.strip() for line in lines if "error" in line.lower() and "Errors:" not in line]
    return "stops: " + (reasons[0][:70] if reasons else "status %d" % done.returncode)


def optimizer_instructions(goirc, source, passes, options, scratch):
    """valgrind's count of the instructions of one whole run, or a text saying why there is none."""
    counts = os.path.join(scratch, "callgrind.out")
    command = ["valgrind", "--tool=callgrind", "--callgrind-out-file=" + counts, goirc] + options + \
        ["--goir-passes=" + passes, source, "-o", os.devnull]
    done = subprocess.run(command, capture_output=True, text=True, errors="replace")
    if done.returncode != 0:
        return stop_reason(done)
    with open(counts) as lines:
        totals = [line.split()[1] for line in lines if line.startswith(("summary:", "totals:"))]
    return int(totals[0]) if totals else "no callgrind totals"


def optimizer_seconds(goirc, source, passes, level):
    """The best timer figure of three runs, or a text saying why there is none."""
    best = None
    options = level if isinstance(level, list) else [level] if level else []
    for _ in range(3):
        command = [goirc] + options + ["--goir-passes=" + passes, source, "-o", os.devnull]
        done = subprocess.run(command, capture_output=True,
                              text=True, errors="replace", env=dict(os.environ, GE_TRACER_TIMING="1"))
        if done.returncode != 0:
            return stop_reason(done)
        seconds = [float(m.group(1)) for m in map(TIMER_LINE.match, done.stdout.splitlines()) if m]
        if seconds:
            best = min(seconds[0], best) if best is not None else seconds[0]
    return best if best is not None else "no timer line"


def block_count(goirc, source):
    done = subprocess.run([goirc, "--goir-passes=cfg", "--goir-dump=cfg", source, "-o", os.devnull],
                          capture_output=True, text=True, errors="replace")
    return sum(1 for line in done.stdout.splitlines() if line.startswith("  block "))


def peer_seconds(sdcc, source, scratch):
    start = time.perf_counter()
    try:
        done = subprocess.run([sdcc, "-mstm8", "-S", source, "-o", os.path.join(scratch, "peer.asm")],
                              capture_output=True, timeout=PEER_TIME_LIMIT_SECONDS)
    except subprocess.TimeoutExpired:
        return "over %d s" % PEER_TIME_LIMIT_SECONDS
    seconds = time.perf_counter() - start
    return seconds if done.returncode == 0 else "stops (status %d)" % done.returncode


def figure(value, unit, count):
    if isinstance(value, str):
        return value
    return "%8.3f s  %7.2f us/%s" % (value, value / max(count, 1) * 1e6, unit)


def write_source(scratch, text):
    source = os.path.join(scratch, "source.c")
    with open(source, "w") as out:
        out.write(text)
    return source


def added_cost(base, whole):
    """What the passes of `whole` beyond `base` cost, or the text of the run that gave no figure."""
    stop = next((value for value in (base, whole) if isinstance(value, str)), None)
    return stop if stop else max(whole - base, 0)


def timed_alone(goirc, sdcc, instructions, scratch, title, base_passes, passes, options, cases):
    """Steps alone (the run with them less the run without them) in seconds or, with
    `instructions`, in instructions counted under valgrind, per loop, block or line; cases are
    (name, n, source text, unit name, count or None for the function's blocks)."""
    per_item = {}
    for name, n, text, unit_name, count in cases:
        source = write_source(scratch, text)
        if instructions:
            ours = added_cost(optimizer_instructions(goirc, source, base_passes, options, scratch),
                              optimizer_instructions(goirc, source, passes, options, scratch))
        else:
            ours = added_cost(optimizer_seconds(goirc, source, base_passes, options),
                              optimizer_seconds(goirc, source, passes, options))
        if count is None:
            count = block_count(goirc, source)
        if isinstance(ours, str):
            shown = ours
        elif instructions:
            shown = "%12d instructions  %9.0f per %s" % (ours, ours / max(count, 1), unit_name)
        else:
            shown = figure(ours, unit_name, count)
        line = "opt_speed: %s: %-22s %6d  %6d %ss  ours %s" % (title, name, n, count, unit_name, shown)
        if sdcc:
            line += "   sdcc -S %s" % figure(peer_seconds(sdcc, source, scratch), unit_name, count)
        print(line, flush=True)
        if not isinstance(ours, str) and unit_name != "line":
            per_item[(name, n)] = (ours / max(count, 1), unit_name)
    for name in dict.fromkeys(shape for (shape, n) in per_item):
        sizes = sorted(n for (shape, n) in per_item if shape == name)
        if len(sizes) >= 2:
            (first, unit_name), (last, _) = per_item[(name, sizes[0])], per_item[(name, sizes[-1])]
            print("opt_speed: %s: %s: %s per %s at %d is %.2f times that at %d" %
                  (title, name, "instructions" if instructions else "time", unit_name, sizes[-1],
                   last / first if first else float("inf"), sizes[0]))


def with_unit(cases):
    """The cases and the 10,000-line unit, counted per line."""
    text = unit()
    return cases + [("unit of 200 functions", 10000, text, "line", text.count("\n"))]


def loop_analysis(goirc, sdcc, instructions, scratch):
    """The loop analysis per loop on nests and on loops one after another, per line on the unit."""
    cases = [("nested loops", n, nested_loops(n), "loop", n) for n in sorted(set(LOOP_ANALYSIS_SIZES + NEST_SIZES))]
    cases += [("sequential loops", n, sequential_loops(n), "loop", n) for n in LOOP_ANALYSIS_SIZES]
    timed_alone(goirc, sdcc, instructions, scratch, "loop analysis", LOOP_ANALYSIS_BASE, LOOP_ANALYSIS_PASSES, [],
                with_unit(cases))


def loop_transforms(goirc, sdcc, instructions, scratch):
    """The loop optimizer with its transformations per loop on loops one after another and on
    nests, per line on the unit."""
    cases = [("sequential loops", n, sequential_loops(n), "loop", n) for n in LOOP_ANALYSIS_SIZES]
    cases += [("nested loops", n, nested_loops(n), "loop", n) for n in LOOP_ANALYSIS_SIZES]
    timed_alone(goirc, sdcc, instructions, scratch, "loop transforms", LOOP_ANALYSIS_BASE, LOOP_ANALYSIS_PASSES,
                LOOP_TRANSFORM_OPTIONS, with_unit(cases))


def phase3(goirc, sdcc, instructions, scratch):
    """The phase-3 rewrites per block on the if chains and per line on the unit."""
    cases = [("if chain", n, if_chain(n // 2), "block", None) for n in SIZES]
    timed_alone(goirc, sdcc, instructions, scratch, "phase 3", PHASE3_BASE, PHASE3_PASSES, PHASE3_OPTIONS,
                with_unit(cases))


def rewrite_rounds(goirc, sdcc, instructions, scratch):
    """Eight rewrite rounds per block on flag tests and the if chain, per line on the unit."""
    cases = [("flag tests", n, flag_tests(n), "block", None) for n in SIZES]
    cases += [("if chain", n, if_chain(n // 2), "block", None) for n in SIZES]
    timed_alone(goirc, sdcc, instructions, scratch, "rewrite rounds", REWRITE_ROUND_BASE, REWRITE_ROUND_PASSES,
                ["-Oh"], with_unit(cases))


def bitfield(goirc, sdcc, instructions, scratch):
    """The bit-field pass per block on bit tests and stores and the if chain, per line on the unit."""
    cases = [("bit tests", n, bit_tests(n), "block", None) for n in SIZES]
    cases += [("if chain", n, if_chain(n // 2), "block", None) for n in SIZES]
    timed_alone(goirc, sdcc, instructions, scratch, "bit-field pass", BITFIELD_BASE, BITFIELD_PASSES, BITFIELD_OPTIONS,
                with_unit(cases))


def dumped_functions(goirc, source, passes, options, step):
    """Each function's lines as dumped after the last run of the step, or a text saying why
    there are none."""
    command = [goirc] + options + ["--goir-passes=" + passes, "--goir-dump=" + step, source, "-o", os.devnull]
    done = subprocess.run(command, capture_output=True, text=True, errors="replace")
    if done.returncode != 0:
        return stop_reason(done)
    functions, current = {}, None
    for line in done.stdout.splitlines():
        if line.startswith("goir-dump: "):
            current = line.split()[1]
            functions[current] = []
        elif line.startswith(("function ", "data ")):
            # The module as written after the passes.
            current = None
        elif current and not line.startswith("block "):
            functions[current].append(line)
    return functions


def node_count(lines):
    """A root and each node under it."""
    return sum(1 + line.count("(") for line in lines)


def loop_weight(name):
    """The unroll controller's weight of the body of a function of one_loop_functions: per term
    a load and an addition, then the load and store of s, the counter's step and the exit test."""
    return 2 * int(name[1:].split("_")[0]) + 4


def unroll_growth(goirc, scratch):
    """Each function's growth through the loop optimizer under each setting, and the largest
    body copies times weight of a loop without a request beside twice the controller's budget
    (what a full unrolling may take)."""
    cases = [("one loop each", 8 * (len(UNROLL_TRIPS) + 3), one_loop_functions())]
    cases += [("sequential loops", n, sequential_loops(n)) for n in (500, 2000)]
    cases.append(("unit of 200 functions", 200, unit()))
    for options, budget in UNROLL_GROWTH_SETTINGS:
        setting = " ".join(options)
        for name, n, text in cases:
            source = write_source(scratch, text)
            before = dumped_functions(goirc, source, LOOP_ANALYSIS_BASE, options, "data-flow")
            after = dumped_functions(goirc, source, LOOP_ANALYSIS_PASSES, options, "loop-optimizer-end")
            stop = next((value for value in (before, after) if isinstance(value, str)), None)
            if stop:
                print("opt_speed: unroll growth: %-27s %-22s %s" % (setting, name, stop), flush=True)
                continue
            old = sum(node_count(lines) for lines in before.values())
            new = sum(node_count(lines) for lines in after.values())
            line = "opt_speed: unroll growth: %-27s %-22s %6d  nodes %8d -> %8d (%+.1f %%)" % (
                setting, name, n, old, new, 100.0 * (new - old) / max(old, 1))
            if name == "one loop each":
                # Each body copy adds its terms to s, the function's first variable.
                copies = {f: sum(l.startswith("expr (store int var=v1 off=0 (varaddr int * v1) (add") for l in lines)
                          for f, lines in after.items() if f[0] in "cr"}
                widest = max(copies, key=lambda f: (copies[f] * loop_weight(f), f))
                requested = max((f for f in after if f[0] == "p"), key=lambda f: node_count(after[f]))
                line += ", widest %s: %d copies x weight %d = %d, 2 x budget %d; largest request %s %d -> %d nodes" % (
                    widest, copies[widest], loop_weight(widest), copies[widest] * loop_weight(widest), 2 * budget,
                    requested, node_count(before[requested]), node_count(after[requested]))
            print(line, flush=True)


def value_numbering(goirc, sdcc, instructions, scratch):
    """One value-numbering run per block on the if chain and on nested ifs, per line on the unit."""
    cases = [("if chain", n, if_chain(n // 2), "block", None) for n in SIZES]
    # Deeper nests stop in the front end (statements nested too deeply).
    cases += [("nested ifs", n, nested_ifs(n), "block", None) for n in NEST_SIZES[:3]]
    timed_alone(goirc, sdcc, instructions, scratch, "value numbering", VALUE_NUMBERING_BASE, VALUE_NUMBERING_PASSES,
                ["-Oh"], with_unit(cases))


def shattering(goirc, sdcc, instructions, scratch):
    """Variable shattering per loop on nests and loops one after another, per block on the if
    chains and nested ifs, per line on the unit."""
    cases = [("nested loops", n, nested_loops(n), "loop", n) for n in LOOP_ANALYSIS_SIZES]
    cases += [("sequential loops", n, sequential_loops(n), "loop", n) for n in LOOP_ANALYSIS_SIZES]
    cases += [("if chain", n, if_chain(n // 2), "block", None) for n in SIZES]
    cases += [("nested ifs", n, nested_ifs(n), "block", None) for n in NEST_SIZES[:2]]
    timed_alone(goirc, sdcc, instructions, scratch, "shattering", SHATTERING_BASE, SHATTERING_PASSES, [],
                with_unit(cases))


ALONE_MODES = {"loop_analysis": loop_analysis, "loop_transforms": loop_transforms, "phase3": phase3,
               "rewrite_rounds": rewrite_rounds, "bitfield": bitfield, "value_numbering": value_numbering,
               "shattering": shattering}


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--goirc", default=os.path.join(root, "build", "bin", "goirc"))
    parser.add_argument("--passes", default="canonicalize,cfg,update,data-flow,value-numbering,data-flow,dead-code,"
                        "peephole,update,data-flow,loop-optimizer-begin,loop-optimizer,loop-optimizer-end,gcse,"
                        "linearize")
    parser.add_argument("--level", default="", help="an optimization level option for goirc (-Om, -Oh): the passes "
                        "that run at some levels only (forward-substitution) do nothing without one")
    parser.add_argument("--sdcc", default=shutil.which("sdcc"))
    parser.add_argument("--no-sdcc", action="store_true")
    parser.add_argument("--loop-analysis", action="store_true", help="time the loop analysis alone instead")
    parser.add_argument("--loop-transforms", action="store_true",
                        help="time the loop optimizer with its transformations alone instead")
    parser.add_argument("--phase3", action="store_true", help="time the phase-3 rewrites alone instead")
    parser.add_argument("--rewrite-rounds", action="store_true", help="time eight rewrite rounds alone instead")
    parser.add_argument("--bitfield", action="store_true", help="time the bit-field pass alone instead")
    parser.add_argument("--unroll-growth", action="store_true",
                        help="measure each function's growth through the loop optimizer instead")
    parser.add_argument("--value-numbering", action="store_true", help="time one value-numbering run alone instead")
    parser.add_argument("--shattering", action="store_true", help="time variable shattering alone instead")
    parser.add_argument("--callgrind", action="store_true", help="with --loop-analysis, --loop-transforms, "
                        "--phase3, --rewrite-rounds, --bitfield, --value-numbering or --shattering: count "
                        "instructions under valgrind")
    args = parser.parse_args()
    sdcc = None if args.no_sdcc else args.sdcc
    alone = [mode for option, mode in ALONE_MODES.items() if getattr(args, option)]
    if len(alone) > 1:
        parser.error("--loop-analysis, --loop-transforms, --phase3, --rewrite-rounds, --bitfield, "
                     "--value-numbering and --shattering time one thing each: choose one")
    if args.callgrind and not alone:
        parser.error("--callgrind counts the steps timed alone: add --loop-analysis, --loop-transforms, --phase3, "
                     "--rewrite-rounds, --bitfield, --value-numbering or --shattering")
    if args.unroll_growth:
        with tempfile.TemporaryDirectory() as scratch:
            unroll_growth(args.goirc, scratch)
        return 0
    if alone:
        with tempfile.TemporaryDirectory() as scratch:
            alone[0](args.goirc, sdcc, args.callgrind, scratch)
        return 0
    per_block = {}
    with tempfile.TemporaryDirectory() as scratch:
        # An if of the chain makes two blocks: its test and its arm.
        cases = [("if chain", n, if_chain(n // 2)) for n in SIZES]
        cases += [(name, n, make(n)) for name, make in (("nested ifs", nested_ifs), ("nested loops", nested_loops))
                  for n in NEST_SIZES]
        cases += [("sequential loops", n, sequential_loops(n)) for n in LOOP_SIZES]
        cases += [("calls among globals", n, calls_among_globals(n // 2)) for n in CALL_SIZES]
        cases.append(("unit of 200 functions", 10000, unit()))
        cases = [(name, n, text, args.passes) for name, n, text in cases]
        cases += [("dead code among calls", n, calls_among_globals(n // 2), DEAD_CODE_PASSES) for n in CALL_SIZES]
        for name, n, text, passes in cases:
            source = write_source(scratch, text)
            ours = optimizer_seconds(args.goirc, source, passes, args.level)
            is_unit = name.startswith("unit")
            count = text.count("\n") if is_unit else block_count(args.goirc, source)
            unit_name = "line" if is_unit else "block"
            line = "opt_speed: %-22s %6d  %6d %ss  ours %s" % (name, n, count, unit_name, figure(ours, unit_name, count))
            if sdcc:
                line += "   sdcc -S %s" % figure(peer_seconds(sdcc, source, scratch), unit_name, count)
            print(line, flush=True)
            if not isinstance(ours, str) and not is_unit:
                per_block[(name, n)] = ours / max(count, 1)
    for name in ("if chain", "nested ifs", "nested loops", "sequential loops", "calls among globals",
                 "dead code among calls"):
        sizes = sorted(n for (shape, n) in per_block if shape == name)
        if len(sizes) >= 2:
            print("opt_speed: %s: time per block at %d is %.2f times that at %d" %
                  (name, sizes[-1], per_block[(name, sizes[-1])] / per_block[(name, sizes[0])], sizes[0]))
    return 0


if __name__ == "__main__":
    sys.exit(main())
