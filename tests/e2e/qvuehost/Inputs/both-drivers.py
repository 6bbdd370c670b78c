#!/usr/bin/env python3
"""Runs one table of breakpoints through the simulator driver and the probe driver.

Each line of the table is NAME|MACRO|COMMANDS, the commands separated by ";". Both drivers
run the program with the macro and the commands (the simulator with the probe's stack top);
what they write on standard output must be the same line for line, but for the lines in
which the drivers differ by design: how many macros each registers, and the hit ids, which
only the simulator reports. Prints each line once, prefixed with the row's name, then "same on
both drivers"; on a difference prints both outputs and exits 1."""
import subprocess
import sys

# Per driver: the host options before the program and the driver options after it.
DRIVERS = {
    "qvuesim": (["--sp", "0x17FF"], []),
    "qvueprobe": ([], ["--", "--mcuname=STM8S208RB"]),
}


def run(driver, macro, commands, program):
    before, after = DRIVERS[driver]
    command = ["qvuehost", "--driver", driver] + before + ["--macro=" + macro, program] + after
    script = "\n".join(commands.split(";") + ["quit", ""])
    done = subprocess.run(command, input=script, capture_output=True, text=True, timeout=120)
    return [line for line in done.stdout.splitlines()
            if not line.endswith(" macros registered") and not line.startswith("hits:")]


def main():
    table, program = sys.argv[1], sys.argv[2]
    same = True
    with open(table) as rows:
        for row in rows:
            name, macro, commands = row.rstrip("\n").split("|")
            outputs = {driver: run(driver, macro, commands, program) for driver in DRIVERS}
            if outputs["qvuesim"] != outputs["qvueprobe"]:
                same = False
                for driver, lines in outputs.items():
                    print(name + ": " + driver + ":")
                    print("\n".join("    " + line for line in lines))
                continue
            for line in outputs["qvuesim"]:
                print(name + ": " + line)
    if not same:
        return 1
    print("same on both drivers")
    return 0


if __name__ == "__main__":
    sys.exit(main())
