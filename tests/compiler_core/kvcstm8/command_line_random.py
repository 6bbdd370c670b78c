#!/usr/bin/env python3
"""Bounded random test of kvcstm8's command line and command files.

Each run gives the compiler random option names and values (from its usage text and made
up), nested command files holding quotes, comments, NUL and CR bytes and bytes that are not
UTF-8, and a random options environment variable. A run fails when the compiler dies from a
signal, a sanitizer reports, it ends with a status other than 0-3, it ends with status 3 for
anything but a piece that is not built yet, it takes longer than the time limit, or it
changes its source file or a command file it was given.

    command_line_random.py --compiler build/bin/kvcstm8 --runs 300
    command_line_random.py --compiler build-asan/bin/kvcstm8 --seconds 1200 --seed 7
"""

import os
import random
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
from random_runs import (changed_input, death, run_in_folder, run_seeds,  # noqa: E402
                         sanitizer_environment, seeded_arguments)

SOURCE = b"int main(void) { return 0; }\n"
TIME_LIMIT = 60
DEPENDENCY_LIST = "reached.d"
# Options the usage text leaves out.
HIDDEN_OPTIONS = [b"--diagnostics_tables", b"--all_keywords", b"--mfc", b"--strict_ansi", b"--c++0x",
                  b"--orig_filename", b"--default_pragma_optimize", b"--enable_multibytes_locale"]
SEPARATORS = [b" ", b"\t", b"\n", b"\r\n", b"\r", b"  \n "]


def usage_options(compiler):
    """The option names the usage text lists ("--name" and "-x")."""
    text = subprocess.run([compiler], capture_output=True, timeout=TIME_LIMIT).stdout
    names = set()
    for line in text.splitlines():
        match = re.match(rb"^(--?[A-Za-z0-9_+]+)", line)
        if match:
            names.add(match.group(1))
    if not names:
        sys.exit("no options found in the usage text of " + compiler)
    return sorted(names) + HIDDEN_OPTIONS


def run_environment():
    """The environment of a run takes no options from the machine."""
    return sanitizer_environment(dropped=("QVCSTM8", "GE_TRACER"))


class Case:
    """One run: its folder, argument list, environment and the files it must leave alone."""

    def __init__(self, rng, options, folder):
        self.rng = rng
        self.options = options
        self.folder = folder
        self.protected = {"x.c": SOURCE}
        self.command_files = ["opts%d" % i for i in range(rng.randint(0, 5))]

    def value(self):
        rng = self.rng
        choice = rng.randrange(12)
        if choice == 0:
            return rng.choice([b"", b"-", b"+", b".", b"..", b"/", b"sub", b"sub/", b"nodir/out"])
        if choice == 1:
            return rng.choice([b"x.c", b"./x.c", b"x", b"x.o", b"out.o", b"y.o", b"opts0", b"opts1.xcl"])
        if choice == 2:
            return rng.choice([b"0", b"1", b"-1", b"2147483648", b"0x10", b"999999999999999999999", b"08"])
        if choice == 3:
            return rng.choice([b"Pm157", b"Pm156", b"Pe001", b"Su015", b"xx", b"Pe", b"pe2102", b"Ms001,Go1"])
        if choice == 4:
            return rng.choice([b"C", b"cN", b"aH", b"bNH", b"E", b"Z", b"NX", b"i", b"m", b"im", b"x"])
        if choice == 5:
            return bytes(rng.randrange(1, 256) for _ in range(rng.randint(1, 12)))
        if choice == 6:
            return b"A" * rng.choice([255, 256, 4096])
        if choice == 7:
            return rng.choice([b"small", b"medium", b"large", b"stm8", b"c", b"speed", b"2,size"])
        if choice == 8:
            return b"---" + self.value()
        if choice == 9:
            return b"sym=" + self.value()
        if choice == 10:
            return b"\xff\xfe\xc3(" + self.value()
        return rng.choice(self.options).lstrip(b"-")

    def option(self):
        """One option as one or two arguments, in one of the forms the parser accepts or not."""
        rng = self.rng
        name = rng.choice(self.options) if rng.randrange(10) else b"--" + self.value()
        form = rng.randrange(20)
        if form < 8:
            return [name]
        if form < 12:
            return [name + b"=" + self.value()]
        if form < 16:
            return [name, self.value()]
        if form < 19:
            return [name + self.value()]
        return [self.value()]  # a second source, mostly

    def output(self):
        """An option that writes a file, often naming an input."""
        rng = self.rng
        names = [b"x.c", b"./x.c", b"sub/../x.c", b"out"] + [name.encode() for name in self.command_files]
        option = rng.choice([b"-o", b"-l", b"-lN", b"--preprocess", b"--preprocess=n", b"--predef_macros",
                             b"--dependencies", b"--diagnostics_tables", b"--all_keywords"])
        return [option, rng.choice(names)]

    def reference(self, within=-1):
        """A command-file argument: mostly a generated file after file `within`, so that most
        nesting ends; sometimes a cycle or a name that is no command file."""
        rng = self.rng
        later = self.command_files[within + 1:]
        if later and rng.randrange(10):
            name = rng.choice(later).encode()
        elif self.command_files and rng.randrange(3):
            name = rng.choice(self.command_files).encode()
        else:
            name = rng.choice([b"missing", b"/dev/null", b"sub", b"x.c", b"", b"opts0.xcl"])
        return [b"-f", name] if rng.randrange(2) else [b"-f" + name]

    def quoted(self, text):
        text = text.replace(b"\\", b"\\\\").replace(b'"', b'\\"' if self.rng.randrange(2) else b'""')
        return b'"' + text + b'"'

    def command_file_text(self, index):
        rng = self.rng
        lines = []
        for _ in range(rng.randint(0, 5)):
            tokens = []
            for _ in range(rng.randint(0, 3)):
                token = b" ".join(self.option())
                kind = rng.randrange(8)
                if kind == 0:
                    token = self.quoted(token)
                elif kind == 1:
                    token = b"/*" + self.value().replace(b"*/", b"") + b"*/" + token
                elif kind == 2:
                    token += b"\0" + self.value()
                tokens.append(token)
            line = rng.choice(SEPARATORS[:2]).join(tokens)
            if rng.randrange(8) == 0:
                line += b" // " + self.value().replace(b"\n", b"").replace(b"\r", b"")
            lines.append(line)
            # A reference on a line of its own, so that no comment or quote can hide it.
            if rng.randrange(3) == 0:
                lines.append(b" ".join(self.reference(index)))
        text = rng.choice(SEPARATORS[2:]).join(lines)
        ending = rng.randrange(12)
        if ending == 0:
            text += b' "unclosed'
        elif ending == 1:
            text += b" /* unclosed"
        elif ending == 2:
            text += b"\n"
        return text

    def write(self):
        os.makedirs(os.path.join(self.folder, "sub"))
        for index, name in enumerate(self.command_files):
            text = self.command_file_text(index)
            self.protected[name] = text
        for name, text in self.protected.items():
            with open(os.path.join(self.folder, name), "wb") as file:
                file.write(text)

    def arguments(self):
        rng = self.rng
        # The source first, where no option can take it as its value; then the dependency
        # list, which names every command file read.
        arguments = [b"x.c", b"--dependencies", DEPENDENCY_LIST.encode()]
        for _ in range(rng.randint(0, 6)):
            kind = rng.randrange(8)
            arguments += self.reference() if kind < 2 else self.output() if kind == 2 else self.option()
        return arguments

    def environment(self):
        environment = run_environment()
        if self.rng.randrange(4) == 0:
            value = b" ".join(b" ".join(self.option()) for _ in range(self.rng.randint(1, 3)))
            environment["QVCSTM8"] = value.replace(b"\0", b"").decode("utf-8", "surrogateescape")
        return environment


def verdict(case, result, read):
    """None when the run behaved, else what went wrong. `read` holds the real paths of the
    command files the dependency list names."""
    died = death(result, (0, 1, 2, 3))
    if died:
        return died
    if result.returncode == 3 and b"not built yet" not in result.stdout + result.stderr:
        return "internal error"
    # The source and every command file read are inputs and must survive; a generated
    # command file that was never read may be replaced by an output like any other file.
    return changed_input(case.folder, {name: text for name, text in case.protected.items()
                                       if name == "x.c" or os.path.realpath(os.path.join(case.folder, name)) in read})


def run_one(compiler, options, seed, keep, statuses):
    rng = random.Random(seed)
    folder = tempfile.mkdtemp(prefix="kvcstm8-cmdline-")
    case = Case(rng, options, folder)
    case.write()
    arguments = case.arguments()

    def judge(result):
        read = set()
        list_path = os.path.join(folder, DEPENDENCY_LIST)
        if os.path.exists(list_path):
            with open(list_path, "rb") as file:
                read = {os.path.realpath(os.fsdecode(line)) for line in file.read().splitlines() if line}
        return verdict(case, result, read)

    return run_in_folder(seed, [compiler.encode()] + arguments, arguments, folder, keep, statuses, TIME_LIMIT,
                         judge, lambda result: (result.stdout + result.stderr)[-3000:],
                         env=case.environment(), stdin=subprocess.DEVNULL)


def main():
    args = seeded_arguments(__doc__.splitlines()[0], "--compiler")
    options = usage_options(args.compiler)
    # The table dump walks every registered table to its end.
    dump = subprocess.run([args.compiler, "--diagnostics_tables=-"], capture_output=True, timeout=TIME_LIMIT,
                          env=run_environment())
    if dump.returncode != 0:
        print("the table dump failed with status %d: %r" % (dump.returncode, dump.stderr[-3000:]))
        return 1
    return run_seeds(args, lambda seed, statuses: run_one(args.compiler, options, seed, args.keep, statuses))


if __name__ == "__main__":
    sys.exit(main())
