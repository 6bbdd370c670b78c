#!/usr/bin/env python3
"""Preprocesses every corpus input with the given command (the front end's scanner or the
compiler) and compares its output token for token with the expected output committed beside
it (white space plays no part). Usage:
compare_tokens.py CORPUS_DIR WORK_DIR COMMAND [OPTION...]
The command is run as COMMAND OPTION... --preprocess=n OUTPUT INPUT."""
import os
import re
import subprocess
import sys

PUNCTUATORS = sorted("""%:%: ... <<= >>= -> ++ -- << >> <= >= == != && || *= /= %= += -= &= ^= |= ## <: :> <% %> %:
[ ] ( ) { } . & * + - ~ ! / % < > ^ | ? : ; = , #""".split(), key=len, reverse=True)
TOKEN = re.compile(r"""
    (?P<literal>L?"(?:[^"\\\n]|\\.)*"|L?'(?:[^'\\\n]|\\.)*')
  | (?P<number>\.?[0-9](?:[eEpP][+-]|[0-9A-Za-z_.])*)
  | (?P<name>[A-Za-z_$][A-Za-z0-9_$]*)
  | (?P<punct>""" + "|".join(re.escape(p) for p in PUNCTUATORS) + r""")
  | (?P<space>\s+)
  | (?P<other>.)""", re.X)


def tokens(text):
    return [m.group() for m in TOKEN.finditer(text) if m.lastgroup != "space"]


def main():
    corpus, work, *command = sys.argv[1:]
    os.makedirs(work, exist_ok=True)
    inputs = sorted(f for f in os.listdir(corpus) if f.endswith(".c"))
    failures = 0
    for name in inputs:
        output = os.path.join(work, name + ".i")
        run = subprocess.run([*command, "--preprocess=n", os.path.abspath(output), name], cwd=corpus,
                             capture_output=True, text=True)
        expected = open(os.path.join(corpus, name[:-2] + ".expected")).read()
        actual = open(output).read() if os.path.exists(output) else ""
        if run.returncode != 0 or tokens(actual) != tokens(expected):
            failures += 1
            print(f"{name}: status {run.returncode}\n{run.stderr}--- expected\n{expected}--- got\n{actual}")
    print(f"{len(inputs) - failures} of {len(inputs)} inputs match")
    return 1 if failures or len(inputs) < 30 else 0


if __name__ == "__main__":
    sys.exit(main())
