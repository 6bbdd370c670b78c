"""Interrupts a compilation and prints the exit status and what the compiler wrote on standard
error. The interrupt comes once the compiler catches interrupts (its front end has started), or
with --after-error once it has reported the error the source starts with.

usage: interrupt_compilation.py [--after-error] SOURCE_TO_WRITE COMPILER [OPTION...]
"""
import signal
import subprocess
import sys
import time

after_error = sys.argv[1] == "--after-error"
arguments = sys.argv[2:] if after_error else sys.argv[1:]
source, command = arguments[0], arguments[1:]
with open(source, "w") as out:
    if after_error:
        out.write("int e = undeclared;\n")
    out.writelines(f"int v{i} = 1;\n" for i in range(100000))

# The child starts with the interrupt at its default disposition whatever this runner inherited:
# a compiler started with interrupts ignored keeps ignoring them.
child = subprocess.Popen(command + [source], stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                         preexec_fn=lambda: signal.signal(signal.SIGINT, signal.SIG_DFL))


def catches_interrupts():
    try:
        with open(f"/proc/{child.pid}/status") as status:
            caught = next(line for line in status if line.startswith("SigCgt:"))
        return int(caught.split()[1], 16) & (1 << (signal.SIGINT - 1)) != 0
    except (OSError, StopIteration):
        return False


error_text = b""
if after_error:
    while b"Error[" not in error_text:
        line = child.stderr.readline()
        if not line:
            break
        error_text += line
    ready = b"Error[" in error_text
else:
    deadline = time.monotonic() + 60
    ready = catches_interrupts()
    while not ready and child.poll() is None and time.monotonic() < deadline:
        time.sleep(0.002)
        ready = catches_interrupts()
if ready:
    child.send_signal(signal.SIGINT)
error_text += child.stderr.read()
print(f"interrupted: {ready}")
print(f"status: {child.wait()}")
print(f"stderr: {error_text.decode()!r}")
