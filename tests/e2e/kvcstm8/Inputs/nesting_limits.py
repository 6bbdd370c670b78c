#!/usr/bin/env python3
"""Compiles each construct nested to the deepest level the compiler accepts, and 100,000 levels
deep, and prints one line per input: the exit status and the fatal error, if any. Deeply nested
input is a user's error like any other: it must end with status 2 and a message naming the
limit, never with a crash or an internal error. Usage: nesting_limits.py WORK_DIR"""
import os
import re
import subprocess
import sys

FAR_TOO_DEEP = 100000
SHAPES = {
    "calls": (255, lambda n: "int f(int);\nint v(void) { return %s1%s; }\n" % ("f(" * n, ")" * n)),
    "parentheses": (255, lambda n: "int v = %s1%s;\n" % ("(" * n, ")" * n)),
    "unary operators": (255, lambda n: "int a;\nint v(void) { return %sa; }\n" % ("!-" * (n // 2) + "~" * (n % 2))),
    "assignments": (255, lambda n: "int a;\nvoid v(void) { %sa; }\n" % ("a = " * n)),
    "casts": (255, lambda n: "int a;\nint v(void) { return %sa; }\n" % ("(int)" * n)),
    "nested structs": (256, lambda n: "%sint x;%s s;\n" % ("struct {\n" * n, "} m;\n" * (n - 1) + "}")),
    "nested blocks": (16384, lambda n: "void v(void) %s%s\n" % ("{\n" * n, "}\n" * n)),
    "else if chains": (16382, lambda n: "int a;\nvoid v(void) { if (a) a = 0;\n%s}\n" % ("else if (a) a = 1;\n" * n)),
    "declarators": (255, lambda n: "int %sp%s;\n" % ("*(" * (n // 2), ")" * (n // 2))),
}
# The deepest statements around the deepest expression: the most stack any accepted input takes.
DEEPEST_OF_ALL = "int f(int);\nvoid v(void) %sf(%s1%s);%s\n" % ("{\n" * 16383, "f(" * 254, ")" * 254, "}\n" * 16383)
FATAL = re.compile(r"Fatal error\[(\w+)\]: (.*)")


def run(work, name, text):
    path = os.path.join(work, re.sub(r"\W", "-", name) + ".c")
    with open(path, "w") as source:
        source.write(text)
    done = subprocess.run(["kvcstm8", "--NCG", "--no_wrap_diagnostics", path], capture_output=True, text=True,
                          errors="replace")
    fatal = FATAL.search(done.stdout + done.stderr)
    internal = "Internal error" in done.stdout + done.stderr
    return "status %d%s%s" % (done.returncode, ": " + fatal.group(2) if fatal else "",
                              " (internal error)" if internal else "")


def main():
    work = sys.argv[1]
    os.makedirs(work, exist_ok=True)
    for name, (deepest, make) in SHAPES.items():
        print("%s at %d: %s" % (name, deepest, run(work, name + "-deepest", make(deepest))))
        print("%s at %d: %s" % (name, FAR_TOO_DEEP, run(work, name + "-too-deep", make(FAR_TOO_DEEP))))
    print("blocks around calls: %s" % run(work, "deepest-of-all", DEEPEST_OF_ALL))


if __name__ == "__main__":
    main()
