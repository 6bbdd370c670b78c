"""Checks the runtime library's archives: every routine member defines exactly one global
symbol, the routine's name in the member's flavour ("_f" in the small library's far
members), and declares the runtime-model key of its library; the start-up's members define
their own names (the virtual registers all of theirs), and those whose code depends on the
code model declare its key too; and the archives made again from the manifest's commands,
in a fresh folder, are the same bytes.

    runtime-archives.py RUNTIME_FOLDER SCRATCH_FOLDER
"""
import os
import re
import subprocess
import sys

runtime, scratch = sys.argv[1], sys.argv[2]


def run(*args, **kwargs):
    return subprocess.run(args, check=True, capture_output=True, text=True, **kwargs).stdout


def members(archive):
    return run("ar", "t", archive).split()


def per_member(archive, text, header):
    """Splits a dump of a whole archive into the lines of each member, in archive order;
    `header` matches the line that opens a member's part and captures the member's name."""
    parts = []
    for line in text.splitlines():
        opened = header.match(line)
        if opened and opened.group(1) == archive:
            parts.append((opened.group(2), []))
        elif parts:
            parts[-1][1].append(line)
    return parts


VREGS = [f"?{kind}{n}" for kind, count in (("w", 8), ("e", 4), ("l", 4), ("b", 16)) for n in range(count)]
# The start-up's members: their globals, and whether they carry the code-model key.
STARTUP = {"vregs.o": (VREGS, False), "exit.o": (["exit"], True),
           "unhandled_interrupt.o": (["__unhandled_interrupt"], False),
           "call_low_level_init.o": (["??call_low_level_init"], True), "call_ctors.o": (["??call_ctors"], True)}
STARTUP.update({f"interrupt_{n}.o": ([f"_interrupt_{n}"], False) for n in range(1, 32)})
STARTUP.update({f"{name}.o": ([name], True) for name in ("memcpy", "memmove", "memset")})

failures = []
manifest = [line.split() for line in open(os.path.join(runtime, "manifest.txt"))]
for archive, prefixes, key in (("kvrt_small.a", ("small/",), "small"),
                               ("kvrt_medium.a", ("far/", "medium/"), "medium_or_large"),
                               ("kvrt_large.a", ("far/", "large/"), "medium_or_large")):
    path = os.path.join(runtime, archive)
    # One dump of each kind for the whole archive: a tool run per member made this test
    # the slowest of the suite.
    symbols = per_member(path, run("llvm-readelf", "-s", path), re.compile(r"^File: (.*)\((.*)\)$"))
    models = dict(per_member(path, run("llvm-objdump", "-s", "-j", ".zrn.rtmodel", path),
                             re.compile(r"^(.*)\((.*)\):\s+file format ")))
    names = members(path)
    if [member for member, _ in symbols] != names or sorted(models) != sorted(names):
        failures.append(f"{archive}: the dumps do not list the members {names}")
    for member, lines in symbols:
        defined = [s.split()[-1] for s in lines if " GLOBAL " in s and " UND " not in s]
        # The C-callable routines are named without the "?" of the compiler's helpers.
        routine = member[:-2] if member.startswith("__") else "?" + member[:-2]
        expected, keyed = STARTUP.get(member, ([routine], True))
        if sorted(defined) != sorted(expected):
            failures.append(f"{archive}({member}) defines {defined}, not {expected}")
        if not keyed:
            continue
        dump = models.get(member, [])
        hexdigits = "".join(line[6:41].replace(" ", "") for line in dump if line.startswith(" "))
        if b"__code_model\0" + key.encode() + b"\0" not in bytes.fromhex(hexdigits):
            failures.append(f"{archive}({member}) lacks __code_model {key}")
    # Made again.
    again = os.path.join(scratch, archive)
    objects = []
    for member, far, suffix, small, *sources in manifest:
        if not member.startswith(prefixes):
            continue
        obj = os.path.join(scratch, member.replace("/", "_"))
        run("asmprobe", "--source", "--elf", f"-DFAR={far}", f"-DSUFFIX={suffix}", f"-DSMALL={small}", "-o", obj,
            *sources)
        named = os.path.join(scratch, archive + ".objects", os.path.basename(member))
        os.makedirs(os.path.dirname(named), exist_ok=True)
        os.replace(obj, named)
        objects.append(named)
    run("ar", "rcD", again, *objects)
    if open(again, "rb").read() != open(path, "rb").read():
        failures.append(f"{archive} made again differs")

for failure in failures:
    print(failure)
print("checked" if not failures else f"{len(failures)} failures")
sys.exit(1 if failures else 0)
