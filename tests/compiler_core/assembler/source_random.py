#!/usr/bin/env python3
"""Bounded random test of the assembler's source reader, run through asmprobe.

The seeds are the assembler's whole-program inputs and the sources its unit tests assemble
(the string literals of those tests that hold a line break). Each is assembled once in every
mode, then random sources (lines of the grammar's words and random expressions, in
conditions, repeats and macros) and random changes of the seeds are: lines deleted, repeated, cut, swapped and joined,
directives and mnemonics of the assembler's own grammar put at random places (conditions,
macros and repeats left open or closed twice), brackets, quotes and bytes that are not
text (sources are read and written as Latin-1, so that every byte value can be put in). A
run fails when asmprobe dies from a signal, a sanitizer reports, it reports an internal error
other than those faulty input ends in by design, it ends with a status other than 0 or 2, a
line assembled on its own takes another size than it was measured to take, or the run takes
longer than the time limit.

    source_random.py --asmprobe build/bin/asmprobe --runs 300
    source_random.py --asmprobe build/sanitized/bin/asmprobe --seconds 1200 --seed 7
"""

import argparse
import ast
import glob
import os
import random
import re
import resource
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
from random_runs import SANITIZER_STATUS, sanitizer_environment  # noqa: E402

TIME_LIMIT = 30
# A run may take this much memory (an expansion the source asks for is not bounded otherwise).
MEMORY_LIMIT_MB = 3072
SANITIZED = False
HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(os.path.dirname(HERE)))
MODES = [["--source"], ["--source", "--elf"], [], ["--elf"], ["--user"], ["--user", "--elf"], ["--measure"],
         ["--source", "--address=0"], ["--source", "--address=0xFFFFFF"], ["--address=-1"]]
# Every seed is read whole, inline and line by line; the random changes take any mode.
FIXED_MODES = [["--source"], [], ["--user", "--elf"]]
SYMBOLS = [["--extern=ext"], ["--extern=ext", "--extern=far"], ["-DVALUE=3"], ["-DVALUE=-2147483648"],
           ["-DN=0x7FFFFFFF"], []]
DIRECTIVES = ("ALIGN ALIGNRAM ARGFRAME ASEG ASEGN ASSIGN BLOCK CASEOFF CASEON CFI COL COMMENT COMMON DC16 DC24 "
              "DC32 DC64 DC8 DEFINE DF32 DF64 DQ15 DQ31 DS16 DS24 DS32 DS64 DS8 ELSE ELSEIF END ENDIF ENDM "
              "ENDMOD ENDR EQU EVEN EXITM EXPORT EXTERN EXTWEAK FUNCALL FUNCTION IF IMPORT LIBRARY LIMIT LOCAL "
              "LOCFRAME LSTCND LSTCOD LSTEXP LSTMAC LSTOUT LSTPAG LSTREP LSTXRF MACRO MODULE NAME ODD ORG "
              "OVERLOAD PAGE PAGSIZ PUBLIC PUBWEAK RADIX REPT REPTC REPTI REQUIRE RSEG RTMODEL SECTION "
              "SECTION_GROUP SECTION_LINK SECTION_TYPE SET SPACE STACK SYMBOL VAR").split()
MNEMONICS = ("ADD ADC AND BCP CCF CP HALT IRET LD NOP OR RCF RET RETF RIM RVF SBC SCF SIM SUB TRAP WFE WFI XOR "
             "CLR CPL DEC INC NEG RLC RRC SLA SLL SRA SRL SWAP TNZ ADDW SUBW BCCM BCPL BRES BSET BTJF BTJT "
             "CALL JP CALLF JPF CALLR JRA JREQ JRNE CLRW CPLW DECW INCW NEGW POPW PUSHW RLCW RRCW SLAW SLLW "
             "SRAW SRLW SWAPW TNZW DIV MUL RLWA RRWA PUSH POP MOV DIVW EXGW EXG LDW LDF CPW").split()
OPERANDS = ["A", "X", "Y", "SP", "CC", "XL", "XH", "YL", "YH", "#1", "#-1", "#0x10000", "(X)", "(0x10,SP)",
            "[0x1000.w]", "([0x10],X)", "0x8000", "ext", "label", "$", "LOW ext", "HIGH(label+1)",
            "SFB(CODE)", "SIZEOF(DATA)", "BYTE3 $", "1/0", "1 MOD 0", "-2147483648/-1", "1 << 64",
            "'a'", "'ab'", "\"str\"", "<1, 2>", "3.5", "0b101", "0FFh", "10q"]
PIECES = ["\0", "\xff", "\r", "\t", "(", ")", "[", "]", "<", ">", "'", "\"", ",", ":", ";", "\\", "#", "$",
          "%", "?", "{", "}", "_args", "\\1", "\\0", "<<", ">>", "\x80\x81", "\n MACRO\n", "\n ENDM\n",
          "\n REPT 3\n", "\n ENDR\n", "\n IF 1\n", "\n ENDIF\n", "\n ELSE\n", "\n END\n", "\n CFI ",
          "\n CFI BLOCK b USING c\n", "\n CFI ENDBLOCK b\n", "\n CFI NAMES c\n", "\n CFI ENDNAMES c\n"]
# The internal errors that end a run on faulty input by design: a value too wide for its field
# of the object format, a section directive outside any section, a 64-bit datum that needs a
# relocation in ELF; a line of 2 GB or more; and the pieces not built yet.
EXPECTED_INTERNAL_ERRORS = ["Object format limit exceeded", "SECTION_GROUP/SECTION_LINK not in a section",
                            "expected number of bits to be dumped", "line size out of range", "not built yet"]
# A repeat is copied whole before it is read, so its count is never one of the random numbers,
# which run to 2**31. Long runs and deep nests: the reader must stop them with its own limits
# or read them through.
HOSTILE = [
    "deep MACRO\n deep\n ENDM\n deep\n",
    " REPT 300\n REPT 300\n NOP\n ENDR\n ENDR\n",
    " IF 1\n" * 300 + " NOP\n" + " ENDIF\n" * 300,
    " DC8 " + "(" * 3000 + "1" + ")" * 3000 + "\n",
    " DC8 " + "-" * 3000 + "1\n",
    " DC8 1" + " + 1" * 20000 + "\n",
    "x" * 100000 + " NOP\n",
    " DC8 \"" + "y" * 70000 + "\"\n",
    " DS8 0x7FFFFFFF\n DS8 0x7FFFFFFF\n DS8 0x7FFFFFFF\n",
    " ORG 0xFFFFFFFF\n DC32 1\n",
    "m MACRO a\n m <a>\n ENDM\n m 1\n",
    "m MACRO\n REPT\n ENDM\n m\n",
]


def unit_test_sources():
    """The sources the assembler's unit tests assemble: their string literals with a line break."""
    sources = []
    for path in sorted(glob.glob(os.path.join(HERE, "**", "*.cpp"), recursive=True)):
        with open(path, encoding="latin-1") as text:
            for match in re.finditer(r'"(?:[^"\\\n]|\\.)*\\n(?:[^"\\\n]|\\.)*"', text.read()):
                try:
                    sources.append(ast.literal_eval(match.group(0)))
                except (ValueError, SyntaxError):
                    pass
    return sources


def seeds():
    found = list(HOSTILE)
    for path in sorted(glob.glob(os.path.join(ROOT, "tests", "e2e", "asm", "*.s"))):
        with open(path, encoding="latin-1") as text:
            found.append(text.read())
    found += unit_test_sources()
    return found


def sanitized(program):
    with open(program, "rb") as binary:
        return b"__asan_init" in binary.read()


def limit_memory():
    """A build without the sanitizers is held to the memory limit by the system (the sanitizers'
    shadow memory needs more address space than that, and they watch the limit themselves)."""
    limit = MEMORY_LIMIT_MB << 20
    resource.setrlimit(resource.RLIMIT_AS, (limit, limit))


def run(asmprobe, source, arguments, directory):
    path = os.path.join(directory, "input.s")
    with open(path, "wb") as out:
        out.write(source.encode("latin-1", "replace"))
    command = [asmprobe] + arguments + [path]
    try:
        result = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=TIME_LIMIT,
                                env=sanitizer_environment(MEMORY_LIMIT_MB),
                                preexec_fn=None if SANITIZED else limit_memory)
    except subprocess.TimeoutExpired:
        return "took longer than %d s" % TIME_LIMIT
    report = result.stderr.decode("utf-8", "replace")
    if result.returncode < 0:
        return "died from signal %d:\n%s" % (-result.returncode, report[-2000:])
    if "Sanitizer" in report or "runtime error" in report or result.returncode == SANITIZER_STATUS:
        return "sanitizer report:\n" + report[-3000:]
    if result.returncode not in (0, 2):
        return "status %d:\n%s" % (result.returncode, report[-2000:])
    unwrapped = " ".join(report.split())
    if "Internal error" in report and not any(text in unwrapped for text in EXPECTED_INTERNAL_ERRORS):
        return "internal error:\n" + report[-2000:]
    # A line the compiler sizes before it places it must take the room it was given.
    mismatch = re.search(rb"^measured .*$", result.stdout, re.M)
    if mismatch:
        return mismatch.group(0).decode("latin-1")
    return None


BINARY = ["+", "-", "*", "/", "%", "MOD", "<<", ">>", "SHL", "SHR", "&", "|", "^", "&&", "||", "==", "!=", "<>",
          "<", "<=", ">", ">=", "UGT", "ULT", "AND", "OR", "XOR", "BINAND", "BINOR", "BINXOR", "EQ", "NE", "LT",
          "LE", "GT", "GE"]
UNARY = ["-", "+", "~", "!", "NOT", "BINNOT", "LOW", "HIGH", "BYTE1", "BYTE2", "BYTE3", "BYTE4", "LWRD", "HWRD"]
FUNCTIONS = ["SFB", "SFE", "SIZEOF", "DATE", "PRM", "LOC"]
NUMBERS = ["0", "1", "255", "0x7FFFFFFF", "0xFFFFFFFF", "0x100000000", "4294967296", "-2147483648", "0b1011",
           "0FFh", "17q", "10o", "'a'", "'ab'", "'abcde'", "\"s\"", "$", "label", "ext", "CODE", "DATA", "_args"]


def random_expression(rng, depth=0):
    """An expression of the assembler's operators, functions and number forms, nested at random."""
    choice = rng.randrange(8) if depth < 6 else 0
    if choice < 3:
        return rng.choice(NUMBERS)
    if choice < 5:
        return "%s %s %s" % (random_expression(rng, depth + 1), rng.choice(BINARY), random_expression(rng, depth + 1))
    if choice == 5:
        return "%s %s" % (rng.choice(UNARY), random_expression(rng, depth + 1))
    if choice == 6:
        return "%s(%s)" % (rng.choice(FUNCTIONS), rng.choice(["CODE", "DATA", "label", "1", ""]))
    return "(%s)" % random_expression(rng, depth + 1)


def random_line(rng):
    label = rng.choice(["", "", "label", "label:", "x:", "deep", "m", "ext", "1bad", "a.b"])
    word = rng.choice([word for word in DIRECTIVES if word != "REPT"] + MNEMONICS)
    operands = ", ".join(rng.choice(OPERANDS) if rng.randrange(2) else random_expression(rng)
                         for _ in range(rng.randint(0, 3)))
    return "%s %s %s" % (label, word, operands)


def random_source(rng):
    """A source made up of random lines, with blocks of conditions, repeats and macros around some."""
    lines = []
    for _ in range(rng.randint(1, 30)):
        block = rng.randrange(8)
        if block == 0:
            lines += [" IF " + random_expression(rng), random_line(rng), rng.choice([" ELSE", " ELSEIF 1", ""]),
                      random_line(rng), rng.choice([" ENDIF", ""])]
        elif block == 1:
            lines += [" REPT " + rng.choice(["0", "1", "3", "-1", "label", "'a'", "2 * 3", "\"s\""]),
                      random_line(rng), rng.choice([" ENDR", ""])]
        elif block == 2:
            lines += ["m MACRO a, b", random_line(rng), " DC8 a, b, _args", rng.choice([" ENDM", " EXITM", ""]),
                      " m " + ", ".join(rng.choice(NUMBERS) for _ in range(rng.randint(0, 3)))]
        elif block == 3:
            lines += [" DC8 " + random_expression(rng), " DC32 " + random_expression(rng)]
        else:
            lines.append(random_line(rng))
    return "\n".join(lines)


def mutate(rng, source, others):
    lines = source.split("\n")
    for _ in range(rng.randint(1, 6)):
        at = rng.randrange(len(lines) + 1)
        choice = rng.randrange(10)
        if choice == 0 and at < len(lines):
            del lines[at]
        elif choice == 1 and at < len(lines):
            lines[at:at] = [lines[at]] * rng.randint(1, 3)
        elif choice == 2 and at < len(lines):
            lines[at] = lines[at][:rng.randint(0, len(lines[at]))]
        elif choice == 3 and at + 1 < len(lines):
            lines[at], lines[at + 1] = lines[at + 1], lines[at]
        elif choice == 4:
            lines.insert(at, random_line(rng))
        elif choice == 5 and at < len(lines):
            words = lines[at].split(" ")
            if words:
                del words[rng.randrange(len(words))]
            lines[at] = " ".join(words)
        elif choice == 6 and at < len(lines):
            where = rng.randint(0, len(lines[at]))
            lines[at] = lines[at][:where] + rng.choice(PIECES) + lines[at][where:]
        elif choice == 7:
            other = rng.choice(others).split("\n")
            start = rng.randrange(len(other))
            lines[at:at] = other[start:start + rng.randint(1, 8)]
        elif choice == 8 and at + 1 < len(lines):
            lines[at:at + 2] = [lines[at] + lines[at + 1]]
        elif at < len(lines):
            where = rng.randint(0, len(lines[at]))
            noise = "".join(chr(rng.randint(0, 255)) for _ in range(rng.randint(1, 6)))
            lines[at] = lines[at][:where] + noise + lines[at][where:]
    return "\n".join(lines)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--asmprobe", required=True)
    parser.add_argument("--runs", type=int, default=300)
    parser.add_argument("--seconds", type=float, default=0, help="run random cases for this long instead")
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()
    global SANITIZED
    SANITIZED = sanitized(args.asmprobe)
    sources = seeds()
    rng = random.Random(args.seed)
    failures = 0
    runs = 0

    def check(source, arguments):
        nonlocal failures, runs
        runs += 1
        problem = run(args.asmprobe, source, arguments, directory)
        if problem:
            failures += 1
            kept = os.path.join(tempfile.gettempdir(), "source_random_failure_%d_%d.s" % (args.seed, runs))
            with open(kept, "wb") as out:
                out.write(source.encode("latin-1", "replace"))
            print("run %d (%s): %s (input kept in %s)" % (runs, " ".join(arguments), problem, kept), flush=True)

    with tempfile.TemporaryDirectory() as directory:
        for source in sources:
            for mode in FIXED_MODES:
                check(source, mode)
        end = time.monotonic() + args.seconds
        count = 0
        while (count < args.runs) if not args.seconds else (time.monotonic() < end):
            count += 1
            source = random_source(rng) if rng.randrange(4) == 0 else mutate(rng, rng.choice(sources), sources)
            check(source, rng.choice(MODES) + rng.choice(SYMBOLS))
    print("%d runs, %d failures" % (runs, failures))
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
