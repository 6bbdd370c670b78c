#!/usr/bin/env python3
"""Checks a linked program's call-frame rows against a run on the simulator.

  unwind_check.py DWARFDUMP_OUTPUT TRACE

DWARFDUMP_OUTPUT is `llvm-dwarfdump --debug-frame` of the linked ELF, TRACE the output of
`stm8trace` (the registers before every instruction). The checker keeps a shadow call stack:
a call into a function with rows (SP drops by the return address's size on entering its
first byte) pushes the real CFA, which is SP before the call; the frame goes when SP is back
there. At every instruction of a function on top of the stack, the row in force must give
that CFA from SP, and its return-address rule must name the bytes the call pushed: for a
2-byte return address PCL at CFA and PCH at CFA-1, for a 3-byte one PC at CFA-2. The return
must land right behind the call instruction. A function entered by a jump from the function on
top of the stack, SP unchanged, is a tail call: it takes that function's place and returns for
it; the summary counts those apart.
"""
import re
import sys

SP_COLUMN = 5
ROW = re.compile(r"^\s*0x([0-9a-f]+): CFA=reg(\d+)([+-]\d+):(.*)$")
FDE = re.compile(r"FDE cie=[0-9a-f]+ pc=([0-9a-f]+)\.\.\.([0-9a-f]+)")
RULE = re.compile(r"reg(\d+)=([^,]+)")


def read_frames(path):
    frames = []
    with open(path) as text:
        for line in text:
            fde = FDE.search(line)
            if fde:
                frames.append({"low": int(fde.group(1), 16), "high": int(fde.group(2), 16), "rows": []})
                continue
            row = ROW.match(line)
            if row and frames and frames[-1]["low"] <= int(row.group(1), 16) < frames[-1]["high"]:
                rules = {int(reg): rule.strip() for reg, rule in RULE.findall(row.group(4))}
                frames[-1]["rows"].append((int(row.group(1), 16), int(row.group(2)), int(row.group(3)), rules))
    return frames


def read_trace(path):
    steps = []
    with open(path) as text:
        for line in text:
            fields = line.split()
            if len(fields) == 6 and not line.startswith("ram"):
                steps.append((int(fields[0], 16), int(fields[4], 16)))
    return steps


def row_at(frame, pc):
    current = None
    for row in frame["rows"]:
        if row[0] <= pc:
            current = row
    return current


def return_address_rule_fits(rules, size):
    if size == 2:
        return rules.get(8) == "[CFA]" and rules.get(9) == "[CFA-1]"
    return size == 3 and rules.get(7) == "[CFA-2]"


def main():
    frames = read_frames(sys.argv[1])
    steps = read_trace(sys.argv[2])
    faults, checked, calls, tails = [], 0, 0, 0
    stack = []
    for index, (pc, sp) in enumerate(steps):
        while stack and sp >= stack[-1]["cfa"]:
            done = stack.pop()
            if not 2 <= pc - done["call"] <= 4:
                faults.append(f"{pc:06X}: the return from {done['frame']['low']:06X} does not follow its call")
        entered = next((f for f in frames if f["low"] == pc), None)
        if entered and index > 0:
            caller_pc, caller_sp = steps[index - 1]
            size = caller_sp - sp
            tail = size == 0 and stack and stack[-1]["frame"]["low"] <= caller_pc < stack[-1]["frame"]["high"]
            if tail:
                stack[-1] = dict(stack[-1], frame=entered)
                calls += 1
                tails += 1
            elif size not in (2, 3):
                faults.append(f"{pc:06X}: entered without a call (SP {caller_sp:04X} -> {sp:04X})")
            else:
                stack.append({"frame": entered, "cfa": caller_sp, "call": caller_pc, "size": size})
                calls += 1
        if not stack:
            continue
        top = stack[-1]
        frame = top["frame"]
        if not frame["low"] <= pc < frame["high"]:
            continue  # a routine without rows (the runtime library's) runs for the function
        row = row_at(frame, pc)
        checked += 1
        if row is None:
            faults.append(f"{pc:06X}: no row")
            continue
        _, column, offset, rules = row
        if column != SP_COLUMN or sp + offset != top["cfa"]:
            faults.append(f"{pc:06X}: the row gives CFA reg{column}{offset:+d} = {sp + offset:04X}, "
                          f"the real CFA is {top['cfa']:04X}")
        if not return_address_rule_fits(rules, top["size"]):
            faults.append(f"{pc:06X}: the return-address rule does not name the {top['size']} pushed bytes")
    for fault in faults:
        print(fault)
    print(f"{len(frames)} functions with rows, {calls} calls, {checked} instructions checked, {len(faults)} faults, "
          f"{tails} tail calls")
    return 1 if faults or checked == 0 else 0


if __name__ == "__main__":
    sys.exit(main())
