"""Copies the statement-information records (tag 213) of a KOBIN module into one file, in
module order, at the offsets kobindump.py reports for them.

    kobin_statement_records.py KOBINDUMP LEVEL OBJECT OUTPUT
"""
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from vendor_records import leb  # noqa: E402


def main():
    dumper, level, source, target = sys.argv[1:5]
    data = open(source, "rb").read()
    dump = subprocess.run([sys.executable, dumper, "--level", level, source], check=True, capture_output=True,
                          text=True).stdout
    records = bytearray()
    for line in dump.splitlines():
        if " statement information " not in line:
            continue
        start = int(line.split()[0], 16)
        # The tag, then the body's length as a LEB128 number.
        length, at = leb(data, start + 1)
        records += data[start:at + length]
    open(target, "wb").write(records)


if __name__ == "__main__":
    main()
