"""Holds the operation names of the compiler's location-code dump against pyelftools' DWARF
table: every operation the dump knows has the table's name for its code (the vendor operation
0xe0 excepted), and every code the dump refuses is one the table gives no DWARF 3 operation,
or one of the two 8-byte constants, which location code does not have.

    locexpr_names.py KOBINREAD
"""
import subprocess
import sys

from elftools.dwarf.dwarf_expr import DW_OP_name2opcode

LAST_DWARF3 = 0x9D
NO_EIGHT_BYTE_CONSTANTS = {0x0E, 0x0F}


def dumped_name(kobinread, code):
    """The name the dump prints for the code, or None when it refuses the code."""
    # Enough zero operand bytes for any operation; the zeros after it are refused, which ends
    # the dump after its first line.
    run = subprocess.run([kobinread, "locexpr", "-"], input=bytes([code]) + bytes(8), capture_output=True)
    first = run.stdout.decode().split("\n")[0]
    if not first:
        expected = "Unknown operation: %d" % code
        if expected not in run.stderr.decode():
            sys.exit("code 0x%02x: no line and no refusal: %r" % (code, run.stderr))
        return None
    return first.split(": ", 1)[1].split(" ")[0]


def main():
    names = {}
    for name, code in DW_OP_name2opcode.items():
        names.setdefault(code, set()).add(name[len("DW_OP_"):])
    faults = 0
    for code in range(256):
        name = dumped_name(sys.argv[1], code)
        if code == 0xE0:
            ok = name == "ZRN_frame"
        elif name is None:
            ok = code in NO_EIGHT_BYTE_CONSTANTS or code > LAST_DWARF3 or code not in names
        else:
            ok = name in names.get(code, ())
        if not ok:
            print("code 0x%02x: dump %r, table %r" % (code, name, sorted(names.get(code, ()))))
            faults += 1
    print("%d codes, %d faults" % (256, faults))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
