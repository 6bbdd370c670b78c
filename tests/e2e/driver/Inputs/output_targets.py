"""Runs each output option of a tool against each kind of target and prints one line per
case: the exit status, the first message tag (or "-"), whether every input kept its bytes
and whether the target is still what it was (a link, a device, a FIFO, a folder) and got the
output where it should.

    output_targets.py TOOL WORKDIR
"""
import hashlib
import os
import re
import select
import stat
import subprocess
import sys

TOOL, WORK = sys.argv[1], sys.argv[2]
NOBODY = 65534

SOURCES = {
    "m.c": '#include "inc.h"\nint main(void) { return VALUE; }\n',
    "inc.h": "#define VALUE 1\n",
    "pre.h": "#define PRE 1\n",
    "m.s": "        MODULE  m\n        SECTION .text:CODE:NOROOT(0)\nm:      NOP\n        END\n",
}


def digest(path):
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


def commands(target):
    """Each option of the tool, as (label, arguments)."""
    if TOOL == "kvcstm8":
        base = ["kvcstm8", "m.c", "--preinclude", "pre.h"]
        return [(o, base + o.split() + [target]) for o in
                ["-o", "-l", "-lA", "-lC", "--preprocess", "--dependencies", "--predef_macros",
                 "--diagnostics_tables"]]
    if TOOL == "elfscript":
        with open("s.script", "w") as f:
            f.write("object\nwrite %s\n" % target)
        return [("write", ["elfscript", "s.script"])]
    return [("-o", ["asmprobe", "--source", "--elf", "-o", target, "m.s"]),
            ("-l", ["asmprobe", "--source", "--elf", "-o", "m.o", "-l", target, "m.s"])]


def inputs():
    return ["s.script"] if TOOL == "elfscript" else ["m.c", "inc.h", "pre.h", "m.s"]


def prepare(kind):
    """Makes the target; answers its name and the check of what it is afterwards."""
    if kind in ("header", "pre-include", "source"):
        name = {"header": "inc.h", "pre-include": "pre.h", "source": "s.script" if TOOL == "elfscript" else "m.s"}[kind]
        return name, lambda: "input"
    if kind == "symlink":
        write("real.out", "old")
        os.symlink("real.out", "link.out")
        return "link.out", lambda: ("link" if os.path.islink("link.out") and read("real.out") != "old"
                                    else "LINK BROKEN")
    if kind == "hard link":
        write("hard.out", "old")
        os.link("hard.out", "hard2.out")
        return "hard.out", lambda: ("shared" if os.stat("hard.out").st_ino == os.stat("hard2.out").st_ino
                                    and read("hard2.out") != "old" else "LINK BROKEN")
    if kind == "device":
        # The null device, made here where the user may make devices.
        try:
            os.mknod("dev.out", stat.S_IFCHR | 0o666, os.makedev(1, 3))
            name = "dev.out"
        except PermissionError:
            name = "/dev/null"
        return name, lambda: "device" if stat.S_ISCHR(os.lstat(name).st_mode) else "DEVICE LOST"
    if kind == "fifo":
        os.mkfifo("fifo.out")
        return "fifo.out", lambda: "fifo" if stat.S_ISFIFO(os.lstat("fifo.out").st_mode) else "FIFO LOST"
    if kind == "read-only":
        write("ro.out", "old")
        os.chmod("ro.out", 0o444)
        return "ro.out", lambda: "unchanged" if read("ro.out") == "old" else "READ-ONLY FILE CHANGED"
    if kind == "folder":
        # A folder takes the output under the name derived from the source.
        os.mkdir("dir")
        return "dir", lambda: ("FOLDER LOST" if not os.path.isdir("dir")
                               else "folder with the output" if os.listdir("dir") else "folder")
    raise ValueError(kind)


def write(path, text):
    with open(path, "w") as f:
        f.write(text)


def read(path):
    with open(path, "rb") as f:
        return f.read().decode("latin-1")


def run(arguments, kind):
    """Runs the tool; a FIFO target is drained while it runs, and a read-only target is
    written by a user who may not write it."""
    drain = os.open("fifo.out", os.O_RDONLY | os.O_NONBLOCK) if kind == "fifo" else None
    drop = (lambda: os.setuid(NOBODY)) if kind == "read-only" and os.getuid() == 0 else None
    process = subprocess.Popen(arguments, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, preexec_fn=drop)
    received = b""
    if drain is not None:
        while process.poll() is None:
            if select.select([drain], [], [], 0.05)[0]:
                received += os.read(drain, 65536)
        while True:
            try:
                chunk = os.read(drain, 65536)
            except BlockingIOError:
                break
            if not chunk:
                break
            received += chunk
        os.close(drain)
    errors = " ".join(process.stderr.read().decode().split())
    process.wait()
    return process.returncode, errors, received


def main():
    kinds = ["header", "pre-include", "symlink", "hard link", "device", "fifo", "read-only", "folder"]
    if TOOL != "kvcstm8":
        kinds[:2] = ["source"]
    os.makedirs(WORK, exist_ok=True)
    os.chmod(WORK, 0o777)
    options = [label for label, _ in commands("x")]
    for option in options:
        for kind in kinds:
            case = os.path.join(WORK, "%s-%s" % (option.strip("-"), kind.replace(" ", "-")))
            os.mkdir(case)
            os.chmod(case, 0o777)
            os.chdir(case)
            for name, text in SOURCES.items():
                write(name, text)
            target, check = prepare(kind)
            arguments = dict(commands(target))[option]
            before = {path: digest(path) for path in inputs()}
            status, errors, received = run(arguments, kind)
            kept = all(digest(path) == sums for path, sums in before.items())
            tags = re.findall(r"\[([A-Z][a-z]\d{3,4})\]", errors) or re.findall(r"not built yet", errors) or ["-"]
            reason = re.search(r": (Permission denied|No space left on device|Is a directory)", errors)
            facts = [check(), "inputs kept" if kept else "INPUT CHANGED"]
            if kind == "fifo":
                facts.append("read %s" % ("something" if received else "nothing"))
            if reason:
                facts.append(reason.group(1))
            print("%s %s: status %d, %s, %s" % (option, kind, status, tags[0], ", ".join(facts)))
            os.chdir(WORK)


main()
