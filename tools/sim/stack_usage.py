"""Reads the stack-usage records of a kvcstm8 object (.zrn.stackusage) and checks them.

Prints each function's own usage and each call's usage with its callee, compares them with the
stack table of the compiler's list file (a function's row is the larger of its own usage and
its calls', a call's row the caller's usage at the call plus the callee's row), and gives the
deepest chain from a root function through the module's calls, to be held against the stack
depth a run measures, and (--trace) holds each function's and each call's records against what
the run's trace shows of them.

usage: stack_usage.py OBJECT [--list LISTFILE] [--root NAME [--measured END_REPORT]]
                             [--trace TRACE --map MAP]

The end report is stm8trace's (--end --map): its "stack N of M bytes" line is the depth met.
TRACE is stm8trace's trace of the run (PC and SP before every instruction) and MAP stm8link's
map, which places the functions. A function is entered by a call (SP drops at its first byte)
or by a jump from the function running (a tail call takes over its caller's return address);
its activation ends when SP is back above the call. Every step belongs to the innermost
function, a library routine or a shared subroutine to its caller; a callee without records of
its own (another module's) is left alone. The deepest step below an activation's SP before
the call is the function's measured usage, and the SP before a call of another function the
call's. Each must be no more than the records give: the larger of the function's own usage
and its calls', and the call's usage.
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


SYMBOL = re.compile(r"^\s+0x([0-9A-F]+)\s+\d+\s+(?:global|local)\s+(\S+)", re.M)


def measure_trace(functions, trace_path, map_path):
    """{function: deepest own use} and {(caller, callee): deepest frame at the call} of a run."""
    with open(map_path) as stream:
        text = stream.read()
    # Callees without records of their own (another module's, the runtime's) are activations too:
    # what they use is their own records' business, not their caller's.
    called = {callee for record in functions.values() for callee, _ in record["calls"] if callee}
    entries = {int(address, 16): name for address, name in SYMBOL.findall(text[text.index("Symbols by address"):])
               if name in functions or name in called}
    own, calls = {}, {}
    active = []  # [name, SP before the call that entered it]
    previous_sp = None
    with open(trace_path) as stream:
        for line in stream:
            fields = line.split()
            if len(fields) < 6 or line.startswith("ram"):
                continue
            pc, sp = int(fields[0], 16), int(fields[4], 16)
            while active and sp >= active[-1][1]:
                active.pop()
            name = entries.get(pc)
            if name and previous_sp is not None:
                if sp < previous_sp:
                    if active and active[-1][0] in functions:
                        key = (active[-1][0], name)
                        calls[key] = max(calls.get(key, 0), active[-1][1] - previous_sp)
                    active.append([name, previous_sp])
                elif active and sp == previous_sp:
                    active[-1][0] = name
            if active and active[-1][0] in functions:
                own[active[-1][0]] = max(own.get(active[-1][0], 0), active[-1][1] - sp)
            previous_sp = sp
    return own, calls


def trace_faults(functions, trace_path, map_path):
    """(functions measured, calls measured, what of them went beyond the records)."""
    own, calls = measure_trace(functions, trace_path, map_path)
    faults = [f"{name} used {depth}, its records give {row_of(functions[name])}"
              for name, depth in sorted(own.items()) if depth > row_of(functions[name])]
    for (caller, callee), depth in sorted(calls.items()):
        given = [usage for target, usage in functions[caller]["calls"] if target == callee]
        if given and depth > max(given):
            faults.append(f"{caller} calls {callee} at {depth}, its records give {max(given)}")
    return len(own), len(calls), faults


def check_trace(functions, trace_path, map_path):
    measured, called, faults = trace_faults(functions, trace_path, map_path)
    for fault in faults:
        print(fault)
    print(f"{measured} functions and {called} calls within their records" if not faults
          else f"{len(faults)} functions or calls beyond their records")
    return len(faults)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("object")
    parser.add_argument("--list")
    parser.add_argument("--root")
    parser.add_argument("--measured")
    parser.add_argument("--trace")
    parser.add_argument("--map")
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
    if options.trace:
        faults += check_trace(functions, options.trace, options.map)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
