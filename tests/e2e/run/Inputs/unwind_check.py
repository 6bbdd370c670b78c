#!/usr/bin/env python3
"""Checks a linked program's call-frame rows against a run on the simulator.

  unwind_check.py DWARFDUMP_OUTPUT TRACE [--vregs HEX]

DWARFDUMP_OUTPUT is `llvm-dwarfdump --debug-frame` of the linked ELF, TRACE the output of
`stm8trace` (the registers before every instruction, and the bytes of its --watch ranges). The checker keeps a shadow call stack:
a call into a function with rows (SP drops by the return address's size on entering its
first byte) pushes the real CFA, which is SP before the call; the frame goes when SP is back
there. An interrupt (a TRAP: SP drops by the 9 bytes of PC, Y, X, A and CC) enters its
handler the same way. At every instruction of a function on top of the stack, the row in
force must give that CFA from SP, and its return-address rule must name the bytes the call
pushed: for a 2-byte return address PCL at CFA and PCH at CFA-1, for a 3-byte one (a far
call or an interrupt) PC at CFA-2. The return must land right behind the call instruction
(the 1-byte TRAP for an interrupt). A function entered by a jump from the function on
top of the stack, SP unchanged, is a tail call: it takes that function's place and returns for
it, and so is code written right behind a function that the function's last call returns into;
the summary counts those apart. Where the trace watches the stack, every byte a row says a
register is saved at (regN=[CFA-k]) must hold the value the register had when the function was
entered, and a register a row says is kept in place ("same") must still hold it; the virtual
registers ?b0-?b15 (columns 11-26) are read from the watched bytes at the address --vregs names.
The values at entry are those before the entering instruction: a TRAP changes CC.
"""
import re
import sys

SP_COLUMN = 5
ROW = re.compile(r"^\s*0x([0-9a-f]+): CFA=reg(\d+)([+-]\d+):(.*)$")
FDE = re.compile(r"FDE cie=[0-9a-f]+ pc=([0-9a-f]+)\.\.\.([0-9a-f]+)")
RULE = re.compile(r"reg(\d+)=([^,]+)")
SAVED = re.compile(r"\[CFA([+-]\d+)\]")
FIRST_VREG_COLUMN = 11
# What an interrupt pushes; the TRAP that makes one is a single byte.
INTERRUPT_FRAME = 9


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
            if len(fields) < 6 or line.startswith("ram"):
                continue
            pc, a, x, y, sp, cc = (int(field, 16) for field in fields[:6])
            memory = {}
            for field in fields[6:]:
                address, _, data = field[1:].partition("=")
                base = int(address, 16)
                for offset in range(len(data) // 2):
                    memory[base + offset] = int(data[2 * offset:2 * offset + 2], 16)
            registers = {0: a, 1: x & 0xFF, 2: x >> 8, 3: y & 0xFF, 4: y >> 8, 6: cc}
            steps.append((pc, sp, registers, memory))
    return steps


def entry_values(registers, memory, vregs):
    values = dict(registers)
    if vregs is not None:
        for index in range(16):
            if vregs + index in memory:
                values[FIRST_VREG_COLUMN + index] = memory[vregs + index]
    return values


def row_at(frame, pc):
    current = None
    for row in frame["rows"]:
        if row[0] <= pc:
            current = row
    return current


def return_address_rule_fits(rules, size):
    if size == 2:
        return rules.get(8) == "[CFA]" and rules.get(9) == "[CFA-1]"
    return size in (3, INTERRUPT_FRAME) and rules.get(7) == "[CFA-2]"


def returns_behind_its_call(frame, pc):
    distance = pc - frame["call"]
    return distance == 1 if frame["size"] == INTERRUPT_FRAME else 2 <= distance <= 4


def main():
    frames = read_frames(sys.argv[1])
    steps = read_trace(sys.argv[2])
    vregs = int(sys.argv[4], 16) if len(sys.argv) > 4 and sys.argv[3] == "--vregs" else None
    faults, checked, calls, tails, saved = [], 0, 0, 0, 0
    stack = []
    for index, (pc, sp, registers, memory) in enumerate(steps):
        returned = False
        while stack and sp >= stack[-1]["cfa"]:
            done = stack.pop()
            returned = True
            if not returns_behind_its_call(done, pc):
                faults.append(f"{pc:06X}: the return from {done['frame']['low']:06X} does not follow its call")
        entered = next((f for f in frames if f["low"] == pc), None)
        if entered and index > 0:
            caller_pc, caller_sp, caller_registers, caller_memory = steps[index - 1]
            entry = entry_values(caller_registers, caller_memory, vregs)
            size = caller_sp - sp
            tail = size == 0 and stack and stack[-1]["frame"]["low"] <= caller_pc < stack[-1]["frame"]["high"]
            # A call as a function's last instruction returns into the code written behind it,
            # which the function falls into.
            tail = tail or (returned and stack and stack[-1]["frame"]["high"] == pc)
            if tail:
                stack[-1] = dict(stack[-1], frame=entered, entry=entry)
                calls += 1
                tails += 1
            elif size not in (2, 3, INTERRUPT_FRAME):
                faults.append(f"{pc:06X}: entered without a call (SP {caller_sp:04X} -> {sp:04X})")
            else:
                stack.append({"frame": entered, "cfa": caller_sp, "call": caller_pc, "size": size, "entry": entry})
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
        now = entry_values(registers, memory, vregs)
        for column, rule in sorted(rules.items()):
            if column not in top["entry"]:
                continue
            place = SAVED.fullmatch(rule)
            if rule == "same" and column in now:
                where, value = "kept in place", now[column]
            elif place and top["cfa"] + int(place.group(1)) in memory:
                address = top["cfa"] + int(place.group(1))
                where, value = f"saved at {address:04X}", memory[address]
            else:
                continue
            saved += 1
            if value != top["entry"][column]:
                faults.append(f"{pc:06X}: reg{column} {where} holds {value:02X}, "
                              f"its value at entry was {top['entry'][column]:02X}")
    for fault in faults:
        print(fault)
    print(f"{len(frames)} functions with rows, {calls} calls, {checked} instructions checked, {len(faults)} faults, "
          f"{tails} tail calls, {saved} kept bytes checked")
    return 1 if faults or checked == 0 else 0


if __name__ == "__main__":
    sys.exit(main())
