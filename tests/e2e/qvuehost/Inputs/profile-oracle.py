"""Checks a function profiling log against the independent simulator's recorded PC sequence:
each function's calls are the arrivals at its first address from a call instruction, from
an interrupt vector's INT, or from code outside the function (the start-up's jump to main);
each callee line under a function counts the arrivals whose instruction (the one before
the vector, for an interrupt) lies in that function. Instructions are read from the
program's Intel HEX image; the function starts come as NAME=ADDRESS, and a function ends
where the next one starts.

Usage: profile-oracle.py LOG TRACE IHX NAME=ADDRESS...
Prints "profile: N functions agree" or each disagreement, and exits 1 on any.
"""
import sys

sys.dont_write_bytecode = True  # nothing written beside the fixtures
from hex_image import image  # noqa: E402

PREFIXES = {0x72, 0x90, 0x91, 0x92}
CALLS = {0xCD, 0xAD, 0x8D, 0xFD, 0xDD, 0xED, 0xD4}
INT = 0x82


def is_call(memory, pc):
    opcode = memory.get(pc, 0)
    if opcode in PREFIXES:
        opcode = memory.get(pc + 1, 0)
    return opcode in CALLS


def expected(trace, memory, starts):
    pcs = [int(line.split()[0], 16) for line in open(trace) if not line.startswith("ram")]
    names = {address: name for name, address in starts.items()}
    ordered = sorted(names)
    calls = {name: 0 for name in starts}
    callees = {}
    def function_of(pc):
        below = [a for a in ordered if a <= pc]
        return below[-1] if below else None

    for i in range(1, len(pcs)):
        pc = pcs[i]
        if pc not in names:
            continue
        before = i - 1
        vectored = memory.get(pcs[before]) == INT
        while before > 0 and memory.get(pcs[before]) == INT:
            before -= 1
        if not (vectored or is_call(memory, pcs[before]) or function_of(pcs[before]) != pc):
            continue
        callee = names[pc]
        calls[callee] += 1
        caller = function_of(pcs[before])
        if caller is not None:
            key = (names[caller], callee)
            callees[key] = callees.get(key, 0) + 1
    return calls, callees


def logged(path):
    calls = {}
    callees = {}
    current = None
    for line in open(path).read().split("\n")[3:]:
        fields = line.split("\t")
        if line.startswith("+++ "):
            callees[(current, fields[0][4:])] = int(fields[1])
        elif len(fields) > 1:
            current = fields[0]
            calls[current] = int(fields[1])
    return calls, callees


def main():
    log, trace, ihx = sys.argv[1:4]
    starts = {}
    for pair in sys.argv[4:]:
        name, address = pair.split("=")
        starts[name] = int(address, 16)
    want_calls, want_callees = expected(trace, image(ihx), starts)
    got_calls, got_callees = logged(log)
    bad = [f"{name}: {got_calls.get(name)} calls, the PC sequence has {n}"
           for name, n in want_calls.items() if got_calls.get(name) != n]
    got_known = {key: n for key, n in got_callees.items() if key[0] in starts}
    if got_known != want_callees:
        bad.append(f"callees {sorted(got_known.items())}, the PC sequence has {sorted(want_callees.items())}")
    for line in bad:
        print("profile: " + line)
    if not bad:
        print(f"profile: {len(want_calls)} functions agree")
    sys.exit(1 if bad else 0)


main()
