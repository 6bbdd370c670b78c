#!/usr/bin/env python3
"""Compares the type layouts two DWARF dumps describe, name by name.

Each argument is the text `llvm-dwarfdump --debug-info` printed for one object. For every
named structure, union and enumeration that both dumps describe, the sizes, the members'
offsets, byte sizes and bit positions, and the enumerator values must agree. A bit field's
position is compared as its first bit counted from the most significant bit of the object's
first byte (the object is big-endian), so that a field described in a 2-byte unit and the
same field described in a 1-byte unit compare equal. Names given with --skip are left out.
Prints one line per difference and exits with 1 when there is one, 2 on unreadable input.
"""

import argparse
import re
import sys

DIE = re.compile(r"^0x[0-9a-f]+:( *)(DW_TAG_\w+|NULL)")
ATTRIBUTE = re.compile(r"^\s+(DW_AT_\w+)\s*\((.*)\)\s*$")
COMPOSITES = ("DW_TAG_structure_type", "DW_TAG_union_type", "DW_TAG_enumeration_type")


def number(text):
    text = text.strip()
    if text.startswith("DW_OP_plus_uconst"):
        text = text.split()[1]
    return int(text, 0)


def read_dies(path):
    """The dump's entries as (depth, tag, attributes) in order."""
    dies = []
    with open(path, encoding="utf-8") as dump:
        for line in dump:
            die = DIE.match(line)
            if die:
                dies.append([len(die.group(1)), die.group(2), {}])
                continue
            attribute = ATTRIBUTE.match(line)
            if attribute and dies:
                dies[-1][2].setdefault(attribute.group(1), attribute.group(2))
    return dies


def member_layout(attributes):
    offset = number(attributes.get("DW_AT_data_member_location", "0"))
    if "DW_AT_bit_size" not in attributes:
        return {"offset": offset}
    return {"bits": number(attributes["DW_AT_bit_size"]),
            "first bit": offset * 8 + number(attributes["DW_AT_bit_offset"])}


def layouts(path):
    """Named composites: their size and their members' or enumerators' layouts by name."""
    dies = read_dies(path)
    found = {}
    for index, (depth, tag, attributes) in enumerate(dies):
        name = attributes.get("DW_AT_name", "").strip('"')
        if tag not in COMPOSITES or not name:
            continue
        described = {"size": number(attributes.get("DW_AT_byte_size", "0"))}
        for child_depth, child_tag, child in dies[index + 1 :]:
            if child_depth <= depth:
                break
            if child_depth != depth + 2:
                continue
            child_name = child.get("DW_AT_name", "").strip('"')
            if child_tag == "DW_TAG_member":
                described["member " + child_name] = member_layout(child)
            elif child_tag == "DW_TAG_enumerator":
                described["enumerator " + child_name] = number(child["DW_AT_const_value"])
        found.setdefault((tag, name), described)
    return found


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("ours")
    parser.add_argument("theirs")
    parser.add_argument("--skip", action="append", default=[], help="a type name to leave out")
    arguments = parser.parse_args()
    try:
        ours, theirs = layouts(arguments.ours), layouts(arguments.theirs)
    except (OSError, ValueError, KeyError, IndexError) as error:
        print(f"dwarf_layouts: unreadable dump: {error}", file=sys.stderr)
        return 2
    compared = differences = 0
    for key in sorted(set(ours) & set(theirs)):
        if key[1] in arguments.skip:
            continue
        compared += 1
        a, b = ours[key], theirs[key]
        for item in sorted(set(a) | set(b)):
            if a.get(item) != b.get(item):
                differences += 1
                print(f"{key[1]}: {item}: {a.get(item)} against {b.get(item)}")
    print(f"{compared} types compared, {differences} differences")
    return 1 if differences or not compared else 0


if __name__ == "__main__":
    sys.exit(main())
