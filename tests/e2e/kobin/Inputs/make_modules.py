"""Writes KOBIN files by hand for the tests of the independent reader: a sound file of two
modules whose checksums come from an outside CRC library (crcmod's CRC-16, bit-reversed),
and files that each break one rule the reader checks.

    make_modules.py FOLDER
"""
import os
import sys

import crcmod.predefined

CRC16 = crcmod.predefined.mkCrcFun("crc-16")


def checksum(data):
    value = CRC16(bytes(data))
    return int("{:016b}".format(value)[::-1], 2)


def u16(value):
    return value.to_bytes(2, "big")


def u32(value):
    return value.to_bytes(4, "big")


def str8(text):
    return bytes([len(text)]) + text.encode()


def str32(text):
    return u32(len(text)) + text.encode()


HEADER = bytes([1, 10, 4, 0x10, 29, 12, 126]) + str8("m")
TRAILER = bytes([189, 10, 0, 6, 0])
ATTRIBUTES = bytes([83]) + u16(0) + bytes([84]) + u16(0xFFF) + str8("") + bytes([201]) + u32(11) + str32("k") + str32("vv")
CODE_SEGMENT = bytes([75, 0xA0]) + u16(1) + bytes([0x21]) + str8("CODE")
POSITION = bytes([199]) + u16(1) + u32(0)
FILE = bytes([185]) + u16(0) + u16(3) + b"m.c" + bytes(6)
CONTENT = bytes([54, 0x9D, 55, 0x81, 0x00])  # a byte and a word of code
NAME = bytes([205]) + u32(1 + 4 + 1 + 4) + bytes([1]) + str32("f") + u32(0xFFFFFFFF)


def symbol(name_index, entries=b"\x00\x00"):
    body = bytes([2]) + u16(1) + u32(0) + u32(name_index) + u16(0) + entries + b"\x00"
    return bytes([206]) + u32(len(body)) + body


def statement_info(subtag, common_id):
    payload = bytes([subtag, common_id]) + (bytes([1, 1, 0, 5, 0x78, 0x11, 0x6C, 0x29, 0x0E]) + bytes(14)
                                            if subtag == 1 else bytes([3, 1, 0, 0, 1, 1, 0, 1]))
    return bytes([213, len(payload)]) + payload


def module(*records, end=b"\x3f"):
    data = bytearray(HEADER + TRAILER + ATTRIBUTES)
    for record in records:
        data += record
    data += end
    return bytes(data + u16(checksum(data)))


def main():
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    good = module(FILE, NAME, CODE_SEGMENT, symbol(0), POSITION, CONTENT,
                  bytes([186]) + u16(0), statement_info(1, 0), statement_info(2, 0))
    second = module(CODE_SEGMENT, POSITION, CONTENT, end=bytes([200]) + u16(1) + u32(2))
    files = {
        "good": good + second + b"\xff",
        "checksum": good[:-1] + bytes([good[-1] ^ 1]) + b"\xff",
        "cut": good[:-5],
        "no-closing-byte": good,
        "after-closing-byte": good + b"\xff\x00",
        "undeclared-segment": module(POSITION) + b"\xff",
        "undefined-file": module(bytes([186]) + u16(3)) + b"\xff",
        "function-before-common": module(CODE_SEGMENT, POSITION, statement_info(2, 0)) + b"\xff",
        "name-beyond-count": module(NAME, CODE_SEGMENT, symbol(1)) + b"\xff",
        "group-order": module(CODE_SEGMENT, NAME) + b"\xff",
        "long-symbol": module(NAME, CODE_SEGMENT, symbol(0)[:4] + bytes([symbol(0)[4] + 1]) + symbol(0)[5:]
                              + b"\x00") + b"\xff",
        "falling-entries": module(NAME, CODE_SEGMENT, symbol(0, u16(2) + (u16(1) + u32(4) + bytes([4]) + u16(1)
                                                                          + u32(0)) + (u16(1) + u32(2) + bytes([4])
                                                                                       + u16(1) + u32(0))))
        + b"\xff",
        "unknown-tag": module(bytes([1])) + b"\xff",
        "lone-function-end": module(CODE_SEGMENT, POSITION, bytes([73])) + b"\xff",
        "open-function": module(CODE_SEGMENT, POSITION, bytes([72]) + u16(0)) + b"\xff",
    }
    for name, data in files.items():
        with open(os.path.join(folder, name + ".kob"), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
