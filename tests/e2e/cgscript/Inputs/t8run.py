#!/usr/bin/env python3
"""Runs T8 functions on the project's simulator core: every cgscript function script given
goes through the whole code-generation loop (cgscript, "option loop"); their code becomes one
module of graphs that the module steps of T8's module handler write into an ELF object
(llscript --object). A start routine (main, assembled by asmprobe) defines the statics, sets
them, passes the arguments and calls the function; stm8link links it with the functions'
object, the start-up and the runtime library of the small code model, and the image runs on
the simulator core (stm8trace --end) from reset to exit's BREAK. Prints the called function's
result and the statics it left:

    result 42
    s = 7

  t8run.py --call "f 3 1000" [--set s=5]... [--keep DIR] SCRIPT.cgs [SCRIPT.cgs...]

The first script's function is called unless --call names another; arguments follow T8's
convention (the first byte in A, the first word in X, the others pushed, the last first).
--keep leaves the module script, the objects, the image and the map in DIR. The programs come
from PATH, the runtime from beside stm8link. Exit status 0, or 1 with a message when a step
fails.
"""
import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile

SIZES = {"uchar": 1, "int": 2, "long": 4}
LABEL = re.compile(r"^([A-Za-z_?][\w?]*):$")
BRANCH = re.compile(r"^(JR[A-Z]+|JP|CALL|CALLR)\s+([A-Za-z_?][\w?]*)$")
CODE_SEGMENT = ".near_func.text"


class Failure(Exception):
    pass


class Function:
    def __init__(self, path):
        with open(path) as f:
            self.text = f.read()
        self.name, self.result, self.parameters, self.statics = None, None, [], {}
        for line in self.text.splitlines():
            words = line.split("#")[0].split()
            if words[:1] == ["function"]:
                self.name, self.result, self.parameters = words[1], words[2], words[3:]
            elif words[:1] == ["static"]:
                self.statics[words[1]] = SIZES[words[2]]
        if not self.name:
            raise Failure("%s: no function" % path)

    def code(self, work):
        """The function's lines in the module script: its labels are prefixed with its name,
        since the module's labels are module-wide; a branch to another function keeps the
        function's name."""
        body = [l for l in self.text.splitlines() if not re.match(r"\s*(print|option loop)\b", l)]
        script = os.path.join(work, self.name + ".cgs")
        with open(script, "w") as f:
            f.write("option loop\n" + "\n".join(body) + "\nprint code\n")
        run = subprocess.run(["cgscript", "--function", script], capture_output=True, text=True)
        if run.returncode != 0:
            raise Failure("cgscript %s: %s" % (self.name, run.stderr.strip()))
        lines = [line.strip() for line in run.stdout.splitlines() if line.strip()]
        labels = {m.group(1) for m in map(LABEL.match, lines) if m}
        local = lambda name: "%s?%s" % (self.name, name) if name in labels else name
        module = ["function %s %s" % (self.name, CODE_SEGMENT)]
        for line in lines:
            label, branch = LABEL.match(line), BRANCH.match(line)
            if label:
                module.append("  label " + local(label.group(1)))
            elif branch:
                module.append("  %s %s" % (branch.group(1), local(branch.group(2))))
            else:
                module.append("  " + line)
        return module + ["end"]


def start(function, arguments, settings, statics):
    """main: the statics' values, the arguments, the call, the pushed bytes dropped, and the
    result in X, where exit takes it."""
    lines = ["        MODULE  t8start", "        PUBLIC  main", "        EXTERN  " + function.name]
    if statics:
        lines += ["        PUBLIC  " + ", ".join(statics), "        SECTION .near.bss:DATA:NOROOT(0)"]
        lines += ["%s:  DS8 %d" % (name, size) for name, size in statics.items()]
    lines += ["        SECTION .near_func.text:CODE:NOROOT(0)", "main:"]
    for name, value in settings:
        if name not in statics:
            raise Failure("no static " + name)
        if statics[name] == 1:
            lines.append("        MOV     %s, #%d" % (name, value & 0xFF))
        else:
            lines += ["        LDW     X, #%d" % (value & 0xFFFF), "        LDW     %s, X" % name]
    if len(arguments) != len(function.parameters):
        raise Failure("%s takes %d arguments" % (function.name, len(function.parameters)))
    in_register, on_stack, byte_taken, word_taken = {}, [], False, False
    for value, kind in zip(arguments, function.parameters):
        if SIZES[kind] == 1 and not byte_taken:
            in_register["A"], byte_taken = value, True
        elif SIZES[kind] == 2 and not word_taken:
            in_register["X"], word_taken = value, True
        else:
            on_stack.append((value, SIZES[kind]))
    for value, size in reversed(on_stack):
        lines += ["        LD      A, #%d" % (value & 0xFF), "        PUSH    A"] if size == 1 else \
                 ["        LDW     X, #%d" % (value & 0xFFFF), "        PUSHW   X"]
    if "X" in in_register:
        lines.append("        LDW     X, #%d" % (in_register["X"] & 0xFFFF))
    if "A" in in_register:
        lines.append("        LD      A, #%d" % (in_register["A"] & 0xFF))
    lines.append("        CALL    " + function.name)
    pushed = sum(size for _, size in on_stack)
    if pushed:
        lines.append("        ADD     SP, #%d" % pushed)
    if SIZES.get(function.result) == 1:
        lines += ["        CLRW    X", "        LD      XL, A"]
    return lines + ["        RET", "        END"]


def run_tool(arguments, what):
    run = subprocess.run(arguments, capture_output=True, text=True)
    if run.returncode != 0:
        raise Failure("%s: %s%s" % (what, run.stdout, run.stderr.strip()))
    return run.stdout


def build(functions, called, arguments, settings, statics, work):
    """The image and the map of the functions' module linked behind the start routine."""
    module = [line for function in functions for line in function.code(work)] + ["done", "module"]
    paths = {name: os.path.join(work, name) for name in
             ("module.ll", "module.o", "start.s", "start.o", "program.elf", "program.ihx", "program.map")}
    with open(paths["module.ll"], "w") as f:
        f.write("\n".join(module) + "\n")
    run_tool(["llscript", "--object", paths["module.o"], paths["module.ll"]], "llscript")
    with open(paths["start.s"], "w") as f:
        f.write("\n".join(start(called, arguments, settings, statics)) + "\n")
    run_tool(["asmprobe", "--source", "--elf", "-o", paths["start.o"], paths["start.s"]], "asmprobe")
    runtime = os.path.join(os.path.dirname(shutil.which("stm8link") or "."), "..", "runtime", "stm8")
    run_tool(["stm8link", "-o", paths["program.elf"], "--hex", paths["program.ihx"], "--map", paths["program.map"],
              os.path.join(runtime, "startup_small.o"), paths["start.o"], paths["module.o"],
              os.path.join(runtime, "kvrt_small.a")], "stm8link")
    return paths["program.ihx"], paths["program.map"]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--call", help="the function and its arguments")
    parser.add_argument("--set", action="append", default=[], help="NAME=VALUE: a static before the call")
    parser.add_argument("--keep", help="a directory for the module, the objects and the image")
    parser.add_argument("scripts", nargs="+")
    options = parser.parse_args()
    try:
        functions = [Function(path) for path in options.scripts]
        call = (options.call or functions[0].name).split()
        called = next((f for f in functions if f.name == call[0]), None)
        if not called:
            raise Failure("no function " + call[0])
        statics = {}
        for function in functions:
            for name, size in function.statics.items():
                statics.setdefault(name, size)
        settings = [(s.split("=")[0], int(s.split("=")[1], 0)) for s in options.set]
        with tempfile.TemporaryDirectory() as work:
            work = options.keep or work
            image, map_path = build(functions, called, [int(a, 0) for a in call[1:]], settings, statics, work)
            ranges = [arg for name, size in statics.items() for arg in ("--ram", "%s:%d" % (name, size))]
            output = run_tool(["stm8trace", "--end", "--map", map_path, "--max-steps", "1000000", *ranges, image],
                              "stm8trace")
        registers = re.search(r"X=([0-9A-F]{4})", output)
        if not registers:
            raise Failure("no registers in: " + output)
        if called.result in ("uchar", "int"):
            print("result %d" % int(registers.group(1), 16))
        for name in statics:
            m = re.search(r"ram %s\+0000:((?: [0-9A-F]{2})+)" % re.escape(name), output)
            if not m:
                raise Failure("no RAM of %s in: %s" % (name, output))
            print("%s = %d" % (name, int("".join(m.group(1).split()), 16)))
        return 0
    except Failure as failure:
        print("t8run: %s" % failure, file=sys.stderr)
        return 1


if __name__ == "__main__":
    sys.exit(main())
