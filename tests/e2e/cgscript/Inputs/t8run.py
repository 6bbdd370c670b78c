#!/usr/bin/env python3
"""Runs T8 functions on the project's simulator core: every cgscript function script given
goes through the whole code-generation loop (cgscript, "option loop"), the listings are
assembled with a start stub at a fixed address by the built-in assembler (asmprobe), and the
image runs on the simulator core (stm8trace --end) until the stub's BREAK. Prints the
called function's result and the statics it left:

    result 42
    s = 7

  t8run.py --call "f 3 1000" [--set s=5]... SCRIPT.cgs [SCRIPT.cgs...]

The first script's function is called unless --call names another; arguments follow T8's
convention (the first byte in A, the first word in X, the others pushed, the last first).
The programs come from PATH. Exit status 0, or 1 with a message when a step fails.
"""
import argparse
import os
import re
import subprocess
import sys
import tempfile

CODE_ADDRESS = 0x8080
STACK_TOP = 0x17FF
STATICS_ADDRESS = 0x0100
SIZES = {"uchar": 1, "int": 2, "long": 4}
BREAK = 0x8B
LISTING_LINE = re.compile(r"^([0-9A-F]{6})  ((?:[0-9A-F.]{2} ?)*)\s*\|\s?(.*)$")
LABEL = re.compile(r"^\s*([A-Za-z_?][\w?]*):\s*$")
NAME = re.compile(r"[A-Za-z_?][\w?]*")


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

    def listing(self, work):
        body = [l for l in self.text.splitlines() if not re.match(r"\s*(print|option loop)\b", l)]
        script = os.path.join(work, self.name + ".cgs")
        with open(script, "w") as f:
            f.write("option loop\n" + "\n".join(body) + "\nprint code\n")
        run = subprocess.run(["cgscript", "--function", script], capture_output=True, text=True)
        if run.returncode != 0:
            raise Failure("cgscript %s: %s" % (self.name, run.stderr.strip()))
        return [self.name + ":"] + run.stdout.splitlines()


def stub(function, arguments, settings, statics):
    """The start: SP, the statics' values, the arguments, the call, then BREAK."""
    lines = ["  LDW X,#%d" % STACK_TOP, "  LDW SP,X"]
    for name, value in settings:
        if statics[name][1] == 1:
            lines.append("  MOV %s,#%d" % (name, value & 0xFF))
        else:
            lines += ["  LDW X,#%d" % (value & 0xFFFF), "  LDW %s,X" % name]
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
        lines += ["  LD A,#%d" % (value & 0xFF), "  PUSH A"] if size == 1 else \
                 ["  LDW X,#%d" % (value & 0xFFFF), "  PUSHW X"]
    if "X" in in_register:
        lines.append("  LDW X,#%d" % (in_register["X"] & 0xFFFF))
    if "A" in in_register:
        lines.append("  LD A,#%d" % (in_register["A"] & 0xFF))
    return lines + ["  CALL " + function.name, "stop:", "  NOP"]


def assemble(source, statics, work):
    path = os.path.join(work, "program.s")
    with open(path, "w") as f:
        f.write("\n".join(source) + "\n")
    defines = ["-D?b%d=%d" % (n, n) for n in range(8)] + ["-D?w%d=%d" % (n, 2 * n) for n in range(4)]
    defines += ["-D%s=%d" % (name, address) for name, (address, _) in statics.items()]
    run = subprocess.run(["asmprobe", "--address=%d" % CODE_ADDRESS] + defines + [path],
                         capture_output=True, text=True)
    if run.returncode != 0:
        raise Failure("asmprobe: %s\n%s" % (run.stderr.strip(), run.stdout))
    labels, items = {}, []
    for line in run.stdout.splitlines():
        m = LISTING_LINE.match(line)
        if not m:
            continue
        address, code, text = int(m.group(1), 16), m.group(2).split(), m.group(3)
        label = LABEL.match(text)
        if label and not code:
            labels[label.group(1)] = address
        elif code:
            items.append((address, code, text))
    image = {}
    for address, code, text in items:
        if ".." in code:
            # A code label the assembler left to the linker: its 16-bit address.
            names = [n for n in NAME.findall(text.split(None, 1)[1]) if n in labels]
            if len(names) != 1 or code.count("..") != 2:
                raise Failure("cannot resolve: " + text)
            target, at = labels[names[0]], code.index("..")
            code[at:at + 2] = ["%02X" % (target >> 8), "%02X" % (target & 0xFF)]
        for i, byte in enumerate(code):
            image[address + i] = int(byte, 16)
    image[labels["stop"]] = BREAK
    # The reset vector: INT to the stub.
    for i, byte in enumerate([0x82, 0x00, CODE_ADDRESS >> 8, CODE_ADDRESS & 0xFF]):
        image[0x8000 + i] = byte
    return image


def write_hex(image, path):
    with open(path, "w") as f:
        addresses = sorted(image)
        start = 0
        while start < len(addresses):
            end = start
            while end + 1 < len(addresses) and addresses[end + 1] == addresses[end] + 1 and end - start < 15:
                end += 1
            chunk = [image[a] for a in addresses[start:end + 1]]
            record = [len(chunk), addresses[start] >> 8, addresses[start] & 0xFF, 0] + chunk
            f.write(":" + "".join("%02X" % b for b in record) + "%02X\n" % (-sum(record) & 0xFF))
            start = end + 1
        f.write(":00000001FF\n")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--call", help="the function and its arguments")
    parser.add_argument("--set", action="append", default=[], help="NAME=VALUE: a static before the call")
    parser.add_argument("scripts", nargs="+")
    options = parser.parse_args()
    try:
        functions = [Function(path) for path in options.scripts]
        call = (options.call or functions[0].name).split()
        called = next((f for f in functions if f.name == call[0]), None)
        if not called:
            raise Failure("no function " + call[0])
        statics, address = {}, STATICS_ADDRESS
        for function in functions:
            for name, size in function.statics.items():
                if name not in statics:
                    statics[name] = (address, size)
                    address += size
        settings = [(s.split("=")[0], int(s.split("=")[1], 0)) for s in options.set]
        with tempfile.TemporaryDirectory() as work:
            source = stub(called, [int(a, 0) for a in call[1:]], settings, statics)
            for function in functions:
                source += function.listing(work)
            image = assemble(source, statics, work)
            program = os.path.join(work, "program.ihx")
            write_hex(image, program)
            map_path = os.path.join(work, "program.map")
            with open(map_path, "w") as f:
                f.write("".join("%08X %s\n" % (a, n) for n, (a, _) in statics.items()) or "00000000 none\n")
            ranges = ["--ram=%s:%d" % (n, s) for n, (_, s) in statics.items()]
            args = ["stm8trace", "--end", "--map", map_path, "--sp", "%x" % STACK_TOP, "--max-steps", "1000000"]
            for r in ranges:
                args += ["--ram", r.split("=", 1)[1]]
            run = subprocess.run(args + [program], capture_output=True, text=True)
            if run.returncode != 0:
                raise Failure("stm8trace: %s%s" % (run.stdout, run.stderr))
        registers = re.search(r"A=([0-9A-F]{2}) X=([0-9A-F]{4})", run.stdout)
        if not registers:
            raise Failure("no registers in: " + run.stdout)
        if called.result == "uchar":
            print("result %d" % int(registers.group(1), 16))
        elif called.result == "int":
            print("result %d" % int(registers.group(2), 16))
        for name, (_, size) in statics.items():
            m = re.search(r"ram %s\+0000:((?: [0-9A-F]{2})+)" % re.escape(name), run.stdout)
            if not m:
                raise Failure("no RAM of %s in: %s" % (name, run.stdout))
            print("%s = %d" % (name, int("".join(m.group(1).split()), 16)))
        return 0
    except Failure as failure:
        print("t8run: %s" % failure, file=sys.stderr)
        return 1


if __name__ == "__main__":
    sys.exit(main())
