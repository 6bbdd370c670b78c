#!/usr/bin/env python3
"""A mutation fuzzer of whole assembler sources: mutates the seed sources (the runtime
library's and the tests') line by line and token by token, with numbers at the edges of the
64-, 32- and 24-bit ranges, and feeds each mutant to asmprobe --source (KOBIN and ELF, with
and without -o). A run counts as a finding when its status is neither 0 nor 2, when its
error output holds a sanitizer report, or when an assembler error there names no file and
line; the mutant is kept in the findings folder.

    fuzz_sources.py ASMPROBE SEEDS_DIR... [--cpu-seconds N] [--jobs N] [--findings DIR] [--seed N]

Run it with an asmprobe built with -DKV_SANITIZE=ON.
"""
import argparse
import os
import random
import re
import resource
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

EDGE_NUMBERS = ["0", "-1", "1", "0x7F", "0x80", "0xFF", "0x100", "0x7FFF", "0x8000", "0xFFFF", "0x10000",
                "0xFFFFFF", "0x1000000", "0x7FFFFFFF", "0x80000000", "0xFFFFFFFF", "0x100000000",
                "0x7FFFFFFFFFFFFFFF", "0x8000000000000000", "0xFFFFFFFFFFFFFFFF", "-0x8000000000000000",
                "99999999999999999999", "65536", "65537", "2000000"]
TOKENS = ["ORG", "DS8", "DS16", "DS32", "DC8", "DC16", "DC32", "REPT", "ENDR", "IF", "ELSE", "ENDIF",
          "MACRO", "ENDM", "EQU", "SET", "ALIGN", "EVEN", "RSEG", "ASEG", "ASEGN", "SECTION", "END",
          "MODULE", "ENDMOD", "PUBLIC", "EXTERN", "LIMIT", "REPTC", "REPTI", "(", ")", ",", ":", "\"",
          "'", "$", "+", "-", "*", "/", "<<", ">>", "%", "nosuch", "\\", ";", "#", "[", "]",
          # call frame directives and their words
          "CFI", "NAMES", "ENDNAMES", "EXTENDS", "RESOURCE", "VIRTUALRESOURCE", "RESOURCEPARTS", "STACKFRAME",
          "STATICOVERLAYFRAME", "BASEADDRESS", "FRAMECELL", "COMMON", "ENDCOMMON", "USING", "BLOCK", "ENDBLOCK",
          "FUNCTION", "NOFUNCTION", "PICKER", "CONDITIONAL", "FUNCALL", "INDIRECTCALL", "NOCALLS", "VALID",
          "INVALID", "REMEMBERSTATE", "RESTORESTATE", "CODEALIGN", "DATAALIGN", "RETURNADDRESS", "NOABI",
          "INITIALROW", "UNDEFINED", "SAMEVALUE", "CONCAT", "USED", "NOTUSED", "FRAME", "LOAD", "LITERAL", "IF",
          "ADD", "SUB", "CFA", "SP", "A", "X", "PC", "DATA", "CODE"]
SANITIZER = re.compile(r"ERROR: AddressSanitizer|runtime error:|ERROR: LeakSanitizer|UndefinedBehaviorSanitizer")
# A message line without its position starts with the message itself; a listed source line
# that merely holds such a text stands after its position or inside the line.
UNPLACED_ERROR = re.compile(r"^Error\[As\d+\]")
NUMBER = re.compile(r"\b(0x[0-9A-Fa-f]+|\d+)\b")


def seeds(folders):
    for folder in folders:
        for root, _, names in os.walk(folder):
            for name in sorted(names):
                if name.endswith(".s"):
                    with open(os.path.join(root, name), "rb") as f:
                        yield f.read().decode("latin-1")


def mutate(text, rng):
    lines = text.split("\n")
    for _ in range(rng.randint(1, 4)):
        if not lines:
            lines = [""]
        i = rng.randrange(len(lines))
        choice = rng.randrange(7)
        if choice == 0:  # a number at an edge
            numbers = list(NUMBER.finditer(lines[i]))
            if numbers:
                m = rng.choice(numbers)
                lines[i] = lines[i][:m.start()] + rng.choice(EDGE_NUMBERS) + lines[i][m.end():]
        elif choice == 1:  # a directive with an edge operand
            lines.insert(i, "        %s %s" % (rng.choice(TOKENS[:12]), rng.choice(EDGE_NUMBERS)))
        elif choice == 2:  # a line dropped
            del lines[i]
        elif choice == 3:  # a line doubled
            lines.insert(i, lines[i])
        elif choice == 4:  # a token put in
            words = lines[i].split(" ")
            words.insert(rng.randrange(len(words) + 1), rng.choice(TOKENS + EDGE_NUMBERS))
            lines[i] = " ".join(words)
        elif choice == 5:  # bytes flipped
            if lines[i]:
                chars = list(lines[i])
                j = rng.randrange(len(chars))
                chars[j] = chr(rng.randrange(1, 256))
                lines[i] = "".join(chars)
        else:  # a line from elsewhere
            lines.insert(i, rng.choice(lines))
    return "\n".join(lines)


def run(asmprobe, source, mode, work):
    with tempfile.NamedTemporaryFile("wb", suffix=".s", dir=work, delete=False) as f:
        f.write(source.encode("latin-1"))
        path = f.name
    arguments = [asmprobe, "--source"] + mode + [path]
    if "-o" in mode:
        arguments = [asmprobe, "--source", "--elf", "-o", path + ".o", path]
    try:
        done = subprocess.run(arguments, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, timeout=20)
        status, errors = done.returncode, done.stderr.decode("latin-1")
    except subprocess.TimeoutExpired:
        status, errors = "timeout", ""
    finally:
        for name in (path, path + ".o"):
            if os.path.exists(name):
                os.unlink(name)
    unplaced = any(UNPLACED_ERROR.match(line) for line in errors.splitlines())
    bad = status not in (0, 2) or SANITIZER.search(errors) or unplaced
    return bad, status, errors


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("asmprobe")
    parser.add_argument("seeds", nargs="+")
    parser.add_argument("--cpu-seconds", type=float, default=600)
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--findings", default="fuzz-findings")
    parser.add_argument("--seed", type=int, default=1)
    options = parser.parse_args()
    corpus = list(seeds(options.seeds))
    if not corpus:
        sys.exit("no seed sources")
    rng = random.Random(options.seed)
    modes = [[], ["--elf"], ["-o"]]
    os.makedirs(options.findings, exist_ok=True)
    work = tempfile.mkdtemp(prefix="asmfuzz-")
    runs = findings = 0

    def children_cpu():
        usage = resource.getrusage(resource.RUSAGE_CHILDREN)
        return usage.ru_utime + usage.ru_stime

    with ThreadPoolExecutor(options.jobs) as pool:
        while children_cpu() < options.cpu_seconds:
            batch = [(mutate(rng.choice(corpus), rng), rng.choice(modes)) for _ in range(options.jobs * 4)]
            for (source, mode), (bad, status, errors) in zip(
                    batch, pool.map(lambda case: run(options.asmprobe, case[0], case[1], work), batch)):
                runs += 1
                if bad:
                    findings += 1
                    name = os.path.join(options.findings, "finding-%d.s" % findings)
                    with open(name, "w", encoding="latin-1") as f:
                        f.write(source)
                    with open(name + ".txt", "w", encoding="latin-1") as f:
                        f.write("mode %s status %s\n%s" % (mode, status, errors))
    os.rmdir(work)
    print("%d runs, %.0f CPU seconds, %d findings" % (runs, children_cpu(), findings))
    sys.exit(1 if findings else 0)


main()
