"""Reads the stack-usage records of a kvcstm8 object (.zrn.stackusage) and checks them.

Prints each function's own usage and each call's usage with its callee, compares them with the
stack table of the compiler's list file (a function's row is the larger of its own usage and
its calls', a call's row the caller's usage at the call plus the callee's row), and gives the
deepest chain from a root function through the module's calls, to be held against the stack
depth a run measures.

usage: stack_usage.py OBJECT [--list LISTFILE] [--root NAME [--measured END_REPORT]]

The end report is stm8trace's (--end --map): its "stack N of M bytes" line is the depth met.
"""

import argparse
import re
import struct
import sys

SHT_SYMTAB, SHT_REL = 2, 9


class Elf:
    def __init__(self, path):
        with open(path, "rb") as stream:
            self.data = stream.read()
        if self.data[:4] != b"\x7fELF" or self.data[4] != 1:
            raise SystemExit(f"{path}: not a 32-bit ELF object")
        self.order = "<" if self.data[5] == 1 else ">"
        shoff, = self.unpack("I", 32)
        shentsize, shnum, shstrndx = self.unpack("HHH", 46)
        self.sections = []
        for index in range(shnum):
            fields = self.unpack("IIIIIIIIII", shoff + index * shentsize)
            self.sections.append(dict(zip(
                ("name", "type", "flags", "addr", "offset", "size", "link", "info", "align", "entsize"), fields)))
        names = self.sections[shstrndx]
        for section in self.sections:
            section["title"] = self.string(names, section["name"])

    def unpack(self, layout, offset):
        return struct.unpack_from(self.order + layout, self.data, offset)

    def string(self, table, offset):
        start = table["offset"] + offset
        return self.data[start:self.data.index(b"\0", start)].decode()

    def contents(self, section):
        return self.data[section["offset"]:section["offset"] + section["size"]]

    def find(self, title):
        return next((s for s in self.sections if s["title"] == title), None)

    def symbol_names(self):
        symtab = next(s for s in self.sections if s["type"] == SHT_SYMTAB)
        strtab = self.sections[symtab["link"]]
        names = []
        for offset in range(symtab["offset"], symtab["offset"] + symtab["size"], 16):
            name, = self.unpack("I", offset)
            names.append(self.string(strtab, name))
        return names

    def references(self, target):
        """(offset, symbol name) of the relocations of a section, in file order."""
        names = self.symbol_names()
        found = []
        for section in self.sections:
            if section["type"] != SHT_REL or self.sections[section["info"]] is not target:
                continue
            for offset in range(section["offset"], section["offset"] + section["size"], 8):
                where, info = self.unpack("II", offset)
                found.append((where, names[info >> 8]))
        return found


class Reader:
    """Walks the section's bytes; a reference takes the next relocation at the current place."""

    def __init__(self, data, references):
        self.data, self.at = data, 0
        self.references = list(references)

    def byte(self):
        value = self.data[self.at]
        self.at += 1
        return value

    def uleb(self):
        value, shift = 0, 0
        while True:
            byte = self.byte()
            value |= (byte & 0x7F) << shift
            shift += 7
            if not byte & 0x80:
                return value

    def reference(self):
        if not self.references or self.references[0][0] != self.at:
            raise SystemExit(f"no symbol reference at offset {self.at}")
        return self.references.pop(0)[1]

    def cstring(self):
        end = self.data.index(b"\0", self.at)
        text = self.data[self.at:end].decode()
        self.at = end + 1
        return text


def read_records(path):
    elf = Elf(path)
    section = elf.find(".zrn.stackusage")
    if section is None:
        raise SystemExit(f"{path}: no .zrn.stackusage section")
    reader = Reader(elf.contents(section), elf.references(section))
    functions = {}
    while reader.at < len(reader.data):
        reader.reference()  # the segment part the record was written in
        kind = reader.byte()
        function = reader.reference()
        extended = reader.byte() == 2
        if kind == 4:
            reader.cstring()
        record = functions.setdefault(function, {"own": None, "calls": []})
        for _ in range(reader.uleb()):
            usage = reader.uleb()
            if extended:
                reader.uleb()
            callee_kind = reader.byte()
            if callee_kind == 1:
                # Each segment part writes the records of the code it holds: shared code adds
                # to the functions that run it.
                record["own"] = max(usage, record["own"] or 0)
                continue
            callee = reader.reference() if callee_kind == 2 else None
            if callee_kind == 4:
                reader.uleb()
            for _ in range(reader.uleb()):
                reader.uleb()
                if callee_kind == 2:
                    reader.reference()
                reader.uleb()
            record["calls"].append((callee, usage))
    return functions


def row_of(record):
    values = [usage for _, usage in record["calls"]]
    if record["own"] is not None:
        values.append(record["own"])
    return max(values)


def read_list_table(path):
    """{function: (usage, [(callee or None, usage)])} of the list file's stack table."""
    with open(path, errors="replace") as stream:
        lines = stream.read().splitlines()
    start = next(i for i, line in enumerate(lines) if "Maximum stack usage in bytes" in line)
    table, current = {}, None
    for line in lines[start + 3:]:
        if not line.strip():
            break
        call = re.match(r"\s+(\d+)\s+(->\s+(\S+)|-- Indirect call)$", line)
        if call:
            table[current][1].append((call.group(3), int(call.group(1))))
            continue
        function = re.match(r"\s+(\d+)\s+(\S+)$", line)
        current = function.group(2)
        table[current] = (int(function.group(1)), [])
    return table


def deepest(functions, name, active=()):
    record = functions.get(name)
    if record is None or name in active:
        return 0
    best = record["own"] or 0
    for callee, usage in record["calls"]:
        best = max(best, usage + deepest(functions, callee, active + (name,)))
    return best


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("object")
    parser.add_argument("--list")
    parser.add_argument("--root")
    parser.add_argument("--measured")
    options = parser.parse_args()
    functions = read_records(options.object)
    for name in sorted(functions):
        record = functions[name]
        own = "-" if record["own"] is None else record["own"]
        print(f"{name} own {own}")
        for callee, usage in record["calls"]:
            print(f"  call {callee or '(unknown)'} {usage}")
    faults = 0
    if options.list:
        table = read_list_table(options.list)
        expected = {}
        for name, record in functions.items():
            calls = [(callee, usage + (row_of(functions[callee]) if callee in functions else 0))
                     for callee, usage in record["calls"]]
            expected[name] = (row_of(record), sorted(calls, key=str))
        listed = {name: (usage, sorted(calls, key=str)) for name, (usage, calls) in table.items()}
        for name in sorted(set(expected) | set(listed)):
            if expected.get(name) != listed.get(name):
                faults += 1
                print(f"list differs for {name}: object {expected.get(name)}, list {listed.get(name)}")
        print(f"list agrees on {len(listed)} functions" if not faults else f"{faults} list faults")
    if options.root:
        chain = deepest(functions, options.root)
        print(f"deepest from {options.root}: {chain}")
        if options.measured:
            with open(options.measured) as stream:
                met = re.search(r"^stack (\d+) of", stream.read(), re.M)
            if not met:
                raise SystemExit(f"{options.measured}: no stack depth")
            measured = int(met.group(1))
            verdict = "equals" if chain == measured else "covers" if chain > measured else "falls short of"
            print(f"the records {verdict} the measured depth")
            faults += chain < measured
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
