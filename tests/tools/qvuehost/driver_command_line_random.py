#!/usr/bin/env python3
"""Bounded random test of the debugger driver's command lines, run through qvuehost.

Each run loads the simulator driver with random host options (modes, kernel versions, message
box answers, programs, expressions, locations and macros to evaluate) and random driver
arguments after "--": the simulator's and the framework's options in right and wrong forms,
missing and repeated values, and files to read that are good, empty, damaged, missing, folders
or random bytes. Programs to load often have bytes changed in place. Some runs use the
debugger form (--driver) with its own options and a short command script. A run fails when
qvuehost dies from a signal, a sanitizer reports, it ends with a status other than 0, 1 or 2
(3 is a kernel object the driver never handed back or misused), it takes longer than the time
limit, or it changes a file it was given to read.

    driver_command_line_random.py --qvuehost build/bin/qvuehost --runs 300
    driver_command_line_random.py --qvuehost build/sanitized/bin/qvuehost --seconds 1200 --seed 7
"""

import glob
import os
import random
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
from random_runs import (changed_input, death, run_in_folder, run_seeds,  # noqa: E402
                         sanitizer_environment, seeded_arguments)

TIME_LIMIT = 60
MEMORY_LIMIT_MB = 3072
HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(os.path.dirname(HERE)))
FLAGS = ["--mapu", "--checkReadBeforeWrite", "--disable_interrupts", "--peripheral_simulation"]
# By weight: a profiling file (written at the session's end) comes seldom.
VALUED = ["-d", "--function_profiling"] + ["-p", "--peripheral_config", "--peripheral_log", "--peripheral_stimuli"] * 3
# The programs a run loads or downloads.
PROGRAMS = ["program.elf", "ordered-interrupt.elf", "isr-timer.ihx"]
# Options naming a file the driver writes: they are mostly given no input to overwrite.
OUTPUTS = ["--function_profiling", "--peripheral_log"]
DRIVER_KINDS = ["sim"] * 8 + ["stice", "stlink", "", "SIM", "sim ", "-p"]
EXPRESSIONS = ["1+2", "main", "&main", "*(char*)0x8000", "sizeof(int)", "1/0", "-2147483648/-1", "((((1", "",
               "0x" + "F" * 40, "'\\", "\"abc", "a" * 300, "__cycles", "$PC", "#Memory:0x8000", "(" * 400]
LOCATIONS = ["program.c:1", "program.c:999999", "0x8000", "Memory:0x8000", "Nozone:1", ":", "::", "main",
             "program.c:1:0", "program.c:-1", "missing.c:3", "0xFFFFFFFFFFFFFFFFFF"]
# The simulator's macros with their argument counts, and argument texts from the edges.
MACROS = {"__driverType": 1, "__cancelAllInterrupts": 0, "__cancelInterrupt": 1, "__enableInterrupts": 0,
          "__disableInterrupts": 0, "__popSimulatorInterruptExecutingStack": 0, "__orderInterrupt": 7,
          "__clearBreak": 1, "__setSimBreak": 3, "__readMemory8": 2, "__writeMemory8": 3, "nosuch": 0}
MACRO_ARGUMENTS = ["0", "1", "-1", "2147483647", "-2147483648", "4294967296", "0x7FFFFFFFFFFFFFFF", "1/0", "main",
                   "\"IRQ0\"", "\"TIM2_OVR\"", "\"\"", "\"sim\"", "\"Memory\"", "\"" + "x" * 300 + "\"", "\"unclosed",
                   "(", "", "&main", "0x8000"]
COMMANDS = ["quit", "regs", "step", "step 5", "step -1", "next", "run", "cycles", "break main", "break 0x8000",
            "break nosuch", "x/4 0x8000", "x/99999999 0", "print 1+1", "print main", "break", "x/", "",
            "\xff\xfe", "print " + "(" * 300]

# A peripheral system configuration and a stimuli replay, as --peripheral_config and
# --peripheral_stimuli read them.
SYSTEM_CONFIG = b"""<?xml version="1.0"?>
<psp_config>
  <excluded_units><unit>Spare</unit></excluded_units>
  <required_units><unit><name>Watchdog</name><private><rate>8</rate></private></unit></required_units>
  <stimuli>
    <connect><from_unit>Timer</from_unit><what_output>out</what_output><to_unit>Pins</to_unit><what_input>in</what_input></connect>
  </stimuli>
</psp_config>
"""
STIMULI = b"10\tTimer\tout\t1\n20\tPins\tin\t4294967295\n0\t<END>\t0\t0\n"


def sample_files():
    """Files the options may name, by name in the run's folder: good ones from the tree and made ones."""
    files = {}
    for path in [os.path.join(ROOT, "driver", "devices", "STM8S105C6.ddf"),
                 os.path.join(ROOT, "driver", "devices", "STM8S105C6.sfr"),
                 os.path.join(ROOT, "tests", "e2e", "qvuehost", "Inputs", "program.elf"),
                 os.path.join(ROOT, "tests", "e2e", "qvuehost", "Inputs", "ordered-interrupt.elf")]:
        with open(path, "rb") as text:
            files[os.path.basename(path)] = text.read()
    for path in sorted(glob.glob(os.path.join(ROOT, "tests", "driver", "sim", "driver", "Inputs", "*.ihx")) +
                       glob.glob(os.path.join(ROOT, "tests", "driver", "sim", "psp", "config", "Inputs", "**",
                                              "*.psp.config"), recursive=True)):
        with open(path, "rb") as text:
            files[os.path.basename(path)] = text.read()
    files["system.psp"] = SYSTEM_CONFIG
    files["replay.stimuli"] = STIMULI
    return files


class Case:
    """One run: its folder, its files and its argument list."""

    def __init__(self, rng, samples, folder):
        self.rng = rng
        self.folder = folder
        self.files = dict(samples)
        self.files["empty"] = b""
        for name in list(samples):
            if rng.randrange(3) == 0:
                self.files["damaged-" + name] = self.damage(samples[name])
        # Programs with bytes changed in place keep their offsets, so the symbol, line-table and
        # segment readers behind the header checks see the damage.
        for name in PROGRAMS:
            flipped = bytearray(samples[name])
            for _ in range(rng.randint(1, 8)):
                flipped[rng.randrange(len(flipped))] = rng.choice([0, 0xFF, 0x80, rng.randrange(256)])
            self.files["flipped-" + name] = bytes(flipped)
        self.files["noise"] = bytes(rng.randrange(256) for _ in range(rng.randint(1, 2000)))
        self.files["commands"] = "\n".join(rng.choice(COMMANDS) for _ in range(rng.randint(0, 6))).encode(
            "latin-1", "replace")

    def damage(self, data):
        rng = self.rng
        data = bytearray(data)
        for _ in range(rng.randint(1, 6)):
            at = rng.randint(0, len(data))
            choice = rng.randrange(3)
            if choice == 0:
                del data[at:at + rng.randint(1, 64)]
            elif choice == 1 and data:
                data[min(at, len(data) - 1)] = rng.randrange(256)
            else:
                data[at:at] = bytes(rng.randrange(256) for _ in range(rng.randint(1, 16)))
        return bytes(data)

    def program(self):
        rng = self.rng
        if rng.randrange(3) == 0:
            return self.file()
        return rng.choice(PROGRAMS + ["flipped-" + name for name in PROGRAMS] * 2)

    def macro(self):
        rng = self.rng
        name = rng.choice(sorted(MACROS))
        count = MACROS[name] if rng.randrange(4) else rng.randint(0, 8)
        return "%s(%s)" % (name, ", ".join(rng.choice(MACRO_ARGUMENTS) for _ in range(count)))

    def file(self):
        rng = self.rng
        if rng.randrange(6) == 0:
            return rng.choice(["missing", "sub", "sub/", "", "/dev/null", "nodir/file", "x" * 5000, "log.out"])
        return rng.choice(sorted(self.files))

    def output(self):
        return self.rng.choice(["log.out", "log.out", "sub", "sub/", "nodir/file", "", "/dev/null", "x" * 5000])

    def value(self):
        rng = self.rng
        choice = rng.randrange(6)
        if choice == 0:
            return self.file()
        if choice == 1:
            return rng.choice(DRIVER_KINDS)
        if choice == 2:
            return rng.choice(FLAGS + VALUED)
        if choice == 3:
            return "".join(chr(rng.randrange(1, 256)) for _ in range(rng.randint(0, 12)))
        if choice == 4:
            return rng.choice(["0", "-1", "4294967296", "99999999999999999999", "0x", "1e9"])
        return "A" * rng.choice([255, 256, 4096])

    def driver_arguments(self):
        rng = self.rng
        arguments = ["-d", rng.choice(DRIVER_KINDS)] if rng.randrange(5) else []
        for _ in range(rng.randint(0, 6)):
            kind = rng.randrange(10)
            if kind < 3:
                arguments.append(rng.choice(FLAGS))
            elif kind < 7:
                option = rng.choice(VALUED)
                value = rng.choice(DRIVER_KINDS) if option == "-d" else self.output() if option in OUTPUTS \
                    else self.file()
                arguments += [option, value] if rng.randrange(6) else [option]
            elif kind < 8:
                arguments.append(rng.choice(VALUED) + self.value())
            else:
                arguments.append(self.value())
        if rng.randrange(8) == 0:
            rng.shuffle(arguments)
        return arguments

    def host_options(self):
        rng = self.rng
        options = []
        for _ in range(rng.randint(0, 5)):
            kind = rng.randrange(12)
            if kind == 0:
                options.append("--mode=" + rng.choice(["batch", "interactive", "gui", "ide", "eclipse", "x", ""]))
            elif kind == 1:
                options.append("--kernel-version=" + rng.choice(["4.11", "4.0", "5.0", "3.99", "4.", "x", "-1.2"]))
            elif kind == 2:
                options.append("--answer=" + rng.choice(["1", "2", "6", "7", "0", "-1", "x"]))
            elif kind == 3:
                options.append(rng.choice(["--all-entries", "--symbols", "--run-events", "--trace-kernel"]))
            elif kind == 4:
                options.append("--load=" + self.program())
            elif kind == 5:
                options.append("--eval=" + rng.choice(EXPRESSIONS))
            elif kind == 6:
                options.append("--locate=" + rng.choice(LOCATIONS))
            elif kind == 7:
                options.append("--macro=" + self.macro())
            elif kind == 8 and rng.randrange(4) == 0:
                options.append("--fail=%d:%d" % (rng.randrange(0, 120), rng.randrange(-5, 3)))
            else:
                options.append("--load=program.elf")
        return options

    def debugger_arguments(self):
        rng = self.rng
        arguments = ["--driver", "qvuesim"]
        for _ in range(rng.randint(0, 5)):
            kind = rng.randrange(8)
            if kind == 0:
                arguments += ["-p", self.file()]
            elif kind == 1:
                arguments += ["-x", rng.choice(["commands", "commands", self.file()])]
            elif kind == 2:
                arguments += ["--until", rng.choice(["main", "nosuch", "0x8000", ""])]
            elif kind == 3:
                arguments += ["--max-cycles", rng.choice(["0", "1", "1000", "-1", "x", "18446744073709551616"])]
            elif kind == 4:
                arguments += ["--sp", rng.choice(["3FF", "0", "FFFFFFFF", "-1", "zz", ""])]
            elif kind == 5:
                arguments.append("--macro=" + self.macro())
            elif kind == 6:
                arguments += rng.choice([["--trace"], ["--max-cycles", "200"]])
            else:
                arguments.append(self.value())
        arguments += ["--max-cycles", "20000"]
        arguments.append(self.program())
        return arguments

    def arguments(self):
        if self.rng.randrange(4) == 0:
            return self.debugger_arguments()
        return self.host_options() + ["qvuesim", "--"] + self.driver_arguments()

    def write(self):
        os.makedirs(os.path.join(self.folder, "sub"))
        for name, data in self.files.items():
            with open(os.path.join(self.folder, name), "wb") as out:
                out.write(data)


def verdict(case, arguments, result):
    died = death(result, (0, 1, 2))
    if died:
        return died
    # A log option takes whatever argument follows it, which may be any of the files: the
    # files are checked only when no argument is such an option.
    if any(argument in OUTPUTS for argument in arguments):
        return None
    return changed_input(case.folder, case.files)


def run_one(qvuehost, samples, seed, keep, statuses):
    rng = random.Random(seed)
    folder = tempfile.mkdtemp(prefix="qvuehost-cmdline-")
    case = Case(rng, samples, folder)
    case.write()
    arguments = case.arguments()
    command = [qvuehost.encode()] + [argument.encode("latin-1", "replace") for argument in arguments]
    return run_in_folder(seed, command, arguments, folder, keep, statuses, TIME_LIMIT,
                         lambda result: verdict(case, arguments, result),
                         lambda result: result.stdout[-1500:] + result.stderr[-3000:],
                         env=sanitizer_environment(MEMORY_LIMIT_MB), input=case.files["commands"])


def main():
    args = seeded_arguments(__doc__.splitlines()[0], "--qvuehost")
    samples = sample_files()
    return run_seeds(args, lambda seed, statuses: run_one(args.qvuehost, samples, seed, args.keep, statuses))


if __name__ == "__main__":
    sys.exit(main())
