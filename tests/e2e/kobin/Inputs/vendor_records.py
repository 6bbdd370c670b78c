"""Copies the statement-information records (tag 213) out of the vendor line sections of an
ELF object, read with pyelftools, into one file, in section order.

    vendor_records.py OBJECT OUTPUT

A vendor line unit: its length, version (2 with a label table), address, the symbol and type
tables of its extra debug information (absent when the writer has no helper for them), the
label table, then per statement information the record 0x51 0x01, the code offset and the
information's 213 records.
"""
import sys

from elftools.elf.elffile import ELFFile


def leb(data, at):
    value, shift = 0, 0
    while True:
        byte = data[at]
        at += 1
        value |= (byte & 0x7F) << shift
        shift += 7
        if not byte & 0x80:
            return value, at


def records(data, order):
    def number(at, size):
        return int.from_bytes(data[at:at + size], order), at + size

    length, at = number(0, 4)
    end = 4 + length
    version, at = number(at, 2)
    at += 4  # the unit's address
    if data[at] != 0x51:
        symbols, at = number(at, 4)
        at += 5 * symbols
        types, at = number(at, 4)
        at += 4 * types
    if version == 2:
        labels, at = number(at, 4)
        at += 4 * labels
    out = bytearray()
    while at < end:
        if data[at] == 0x51:
            _, at = leb(data, at + 2)
            continue
        if data[at] != 213:
            sys.exit("vendor_records: byte 0x%02x at 0x%x is no record" % (data[at], at))
        size, body = leb(data, at + 1)
        out += data[at:body + size]
        at = body + size
    return out


def main():
    with open(sys.argv[1], "rb") as f:
        elf = ELFFile(f)
        order = "little" if elf.little_endian else "big"
        out = bytearray()
        for section in elf.iter_sections():
            if section.name == ".zrn.debug_line":
                out += records(section.data(), order)
    with open(sys.argv[2], "wb") as f:
        f.write(out)


if __name__ == "__main__":
    main()
