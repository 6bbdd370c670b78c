#!/usr/bin/env python3
"""kobindump: reads a KOBIN object file record by record, checks what every module of it must
hold, and prints the records. It is typed from the format's tables alone and shares nothing
with the compiler, so that it can judge what the compiler writes.

    kobindump.py [--level N] [--quiet] [--code] FILE

The KOBIN level (0-3, default 2) is not in the file; it decides the width of the sized fields.
Checked: known tags in the order of the record groups, the exact length of every counted
record, segment indices declared (75, 197) before they are used, location entries in rising
code order, name indices below the count of name records, source files (185) defined before
a statement names them (186), statement-information COMMON blocks before the functions that
use them, the checksum of every module, and the byte 0xFF after the last module only. The
first fault ends the run with status 1 and a message naming its offset. With --code, each module
ends with a line of its code as the assembler lists it: the constant bytes in hex, ".." for each
byte of a field the linker fills in.
"""

import argparse
import sys

# Record groups of a module, in their order.
(HEADER, ATTRIBUTES, FILES, DEBUG_ENTRIES, MEMORY_ATTRIBUTES, NAMES, TYPES, TYPE_SIZES, SEGMENTS,
 CALL_FRAMES, REGISTERS, SYMBOLS, CODE) = range(13)

SYMBOL_RECORDS = {166, 206, 188, 215, 176, 177, 195, 196, 202, 224}
GROUPS_OF_TAG = {
    189: {HEADER},
    83: {ATTRIBUTES}, 84: {ATTRIBUTES}, 201: {ATTRIBUTES}, 187: {ATTRIBUTES}, 82: {ATTRIBUTES},
    185: {FILES}, 214: {FILES},
    78: {DEBUG_ENTRIES},
    198: {MEMORY_ATTRIBUTES}, 211: {MEMORY_ATTRIBUTES},
    205: {NAMES},
    193: {TYPES}, 74: {TYPES},
    79: {TYPE_SIZES},
    75: {SEGMENTS}, 197: {SEGMENTS},
    212: {CALL_FRAMES, CODE},
    217: {REGISTERS},
}
for _tag in SYMBOL_RECORDS:
    GROUPS_OF_TAG[_tag] = {SYMBOLS, CODE}
for _tag in (199, 186, 71, 213, 72, 73, 80, 208, 207, 222, 203):
    GROUPS_OF_TAG.setdefault(_tag, set()).add(CODE)

# The contents of segment parts: tags the assembler writes, with their length after the tag.
# None: a sized segment or symbol index and four bytes.
CONTENT_LENGTHS = {}
for _tags, _length in (((*range(22, 40), 90, 91, *range(159, 163), 164, *range(50, 54), 92), 0),
                       ((54,), 1), ((55,), 2), ((56,), 4), ((163,), 4), ((172,), 5), ((173, 174), 2),
                       ((175,), 2), ((59,), 5), ((58,), 6), ((115, 145, 194), 8),
                       ((97, 98, 109, 110, 113, 114, 153), 4),
                       ((*range(99, 109), 111, 112, *range(130, 145), *range(146, 153), 154, 155, 156, 158,
                         169, 170, 171), 0)):
    for _tag in _tags:
        CONTENT_LENGTHS[_tag] = _length
for _tag in (93, 94, 95, 96):
    CONTENT_LENGTHS[_tag] = None
CONTENT_SPECIAL = {157, 204, 120}  # a counted text, a location record, a long record

# What the contents put into the code: bytes given as operands (count), or a field of so many
# bytes that an expression fills in.
CONSTANT_BYTES = {54: 1, 55: 2, 56: 4, 163: 3}
FILLED_BYTES = {}
for _tags, _length in (((*range(22, 32), 90), 1), ((*range(32, 40), 91, 173, 174), 2),
                       ((*range(159, 163), 164), 3), ((*range(50, 54), 92), 4)):
    for _tag in _tags:
        FILLED_BYTES[_tag] = _length


class Fault(Exception):
    def __init__(self, offset, text):
        super().__init__("offset 0x%x: %s" % (offset, text))


class Cursor:
    """Reads fields of the format from bytes, never past their end."""

    def __init__(self, data, start, end, sized_leb):
        self.data, self.at, self.end, self.sized_leb = data, start, end, sized_leb

    def need(self, count, what):
        if count > self.end - self.at:
            raise Fault(self.at, "%s ends early (%d bytes wanted, %d left)" % (what, count, self.end - self.at))

    def u8(self, what="byte"):
        self.need(1, what)
        self.at += 1
        return self.data[self.at - 1]

    def fixed(self, count, what):
        self.need(count, what)
        value = int.from_bytes(self.data[self.at:self.at + count], "big")
        self.at += count
        return value

    def u16(self, what="16-bit number"):
        return self.fixed(2, what)

    def u32(self, what="32-bit number"):
        return self.fixed(4, what)

    def uleb(self, what="LEB128 number"):
        value, shift = 0, 0
        while True:
            byte = self.u8(what)
            value |= (byte & 0x7F) << shift
            shift += 7
            if not byte & 0x80:
                return value

    def sleb(self, what="LEB128 number"):
        value, shift = 0, 0
        while True:
            byte = self.u8(what)
            value |= (byte & 0x7F) << shift
            shift += 7
            if not byte & 0x80:
                return value - (1 << shift) if byte & 0x40 else value

    def sized(self, what="sized number"):
        return self.uleb(what) if self.sized_leb else self.u16(what)

    def text(self, length_field, what):
        length = length_field(what + " length")
        self.need(length, what)
        value = bytes(self.data[self.at:self.at + length])
        self.at += length
        return value.decode("latin-1")

    def str8(self, what="text"):
        return self.text(self.u8, what)

    def str16(self, what="text"):
        return self.text(self.u16, what)

    def str32(self, what="text"):
        return self.text(self.u32, what)

    def strleb(self, what="text"):
        return self.text(self.uleb, what)

    def skip(self, count, what):
        self.need(count, what)
        self.at += count

    def counted(self, length, what):
        """A cursor over the next `length` bytes, which this one moves past."""
        self.need(length, what)
        inner = Cursor(self.data, self.at, self.at + length, self.sized_leb)
        self.at += length
        return inner

    def done(self, what):
        if self.at != self.end:
            raise Fault(self.at, "%s: %d bytes left over" % (what, self.end - self.at))


def kobin_checksum(data):
    """The module checksum: CRC-16 over polynomial 0x8005, most significant bit first, each
    byte taken with its bits reversed."""
    crc = 0
    for byte in data:
        byte = int("{:08b}".format(byte)[::-1], 2)
        crc ^= byte << 8
        for _ in range(8):
            crc = ((crc << 1) ^ 0x8005 if crc & 0x8000 else crc << 1) & 0xFFFF
    return crc


class Module:
    """The state of one module while its records are read."""

    def __init__(self, level, out):
        self.level, self.out = level, out
        self.group = HEADER
        self.segments = set()
        self.files = set()
        self.names = 0
        self.name_uses = []  # (offset, index)
        self.commons = set()
        self.last_location = None
        self.open_functions = 0
        self.code = []  # the listing texts of the contents, in record order

    def say(self, offset, text):
        if self.out:
            self.out.write("%06x %s\n" % (offset, text))

    def enter_group(self, tag, offset):
        groups = GROUPS_OF_TAG.get(tag)
        if groups is None:
            if tag in CONTENT_LENGTHS or tag in CONTENT_SPECIAL:
                groups = {CODE}
            else:
                raise Fault(offset, "unknown tag %d" % tag)
        later = [g for g in groups if g >= self.group]
        if not later:
            raise Fault(offset, "tag %d out of group order" % tag)
        self.group = min(later)

    def segment_used(self, index, offset):
        if index not in self.segments:
            raise Fault(offset, "segment index %d used before its declaration" % index)

    def name_used(self, index, offset):
        if index != 0xFFFFFFFF:
            self.name_uses.append((offset, index))


def read_location_entries(module, c, offset, what):
    count = c.u16(what + " entry count")
    previous = None
    for _ in range(count):
        at = c.at
        segment = c.sized("entry segment")
        module.segment_used(segment, at)
        code_offset = c.u32("entry offset")
        if previous is not None and segment == previous[0] and code_offset < previous[1]:
            raise Fault(at, "location entries not in rising code order")
        previous = (segment, code_offset)
        c.u8("entry kind")
        c.sized("entry part")
        c.u32("entry value")
    return count


def read_symbol_body(module, c, offset, inline_name):
    kind = c.u8("symbol kind")
    part = c.sized("symbol part")
    value = c.u32("symbol value")
    if inline_name:
        name = repr(c.str8("symbol name"))
    else:
        index = c.u32("symbol name index")
        module.name_used(index, offset)
        name = "name %d" % index
    type_index = c.sized("symbol type")
    entries = read_location_entries(module, c, offset, "symbol")
    if c.u8("symbol end") != 0:
        raise Fault(c.at - 1, "symbol body does not end with 0")
    return "symbol kind %d part %d value 0x%x %s type %d entries %d" % (kind, part, value, name, type_index, entries)


def read_name(module, c):
    subkind = c.u8("name subkind")
    if subkind == 1:
        text = c.str32("name text")
        parent = c.u32("name parent")
        if parent != 0xFFFFFFFF:
            module.name_used(parent, c.at)
        return "name %d %r parent %d" % (module.names, text, parent if parent != 0xFFFFFFFF else -1)
    if subkind == 2:
        return "name %d typed function name %d type %d" % (module.names, c.u32(), c.sized())
    if subkind == 3:
        return "name %d block parent %d number %d" % (module.names, c.u32(), c.u32())
    if subkind == 4:
        at = c.at
        name, form, parameters, signature, instance = [c.u32() for _ in range(5)]
        for index in (name, parameters, signature, instance):
            module.name_used(index, at)
        count = c.u32("argument count")
        c.need(7 * count, "template arguments")
        arguments = []
        for _ in range(count):
            kind = c.u8("argument kind")
            if not 1 <= kind <= 7:
                raise Fault(c.at - 1, "template argument kind %d" % kind)
            flag = c.u16()
            at = c.at
            value = c.u32()
            # Every argument but a type refers to a name entry (a symbol's, a value's text).
            if kind != 1:
                module.name_used(value, at)
            arguments.append("%d:%d:%d" % (kind, flag, value))
        return "name %d instance form %d of %d parameters %d arguments %d [%s]" % (
            module.names, form, name, parameters, count, " ".join(arguments))
    if subkind == 5:
        return "name %d wrapped name %d" % (module.names, c.u32())
    if subkind == 6:
        c.u32()
        c.u32()
        types = c.u32("signature type count")
        c.need(types, "signature types")
        for _ in range(types):
            c.sized()
        pairs = c.u32("signature pair count")
        c.skip(8 * pairs, "signature pairs")
        return "name %d signature types %d pairs %d" % (module.names, types, pairs)
    if subkind == 7:
        count = c.u32("parameter count")
        c.need(9 * count, "template parameters")
        parameters = []
        for _ in range(count):
            kind = c.u8("parameter kind")
            if not 1 <= kind <= 3:
                raise Fault(c.at - 1, "template parameter kind %d" % kind)
            at = c.at
            name = c.u32()
            module.name_used(name, at)
            extra = c.u32()
            # A template template parameter's own parameter list is a name entry too.
            if kind == 2:
                module.name_used(extra, at + 4)
            parameters.append("%d:%d:%d" % (kind, name, extra))
        return "name %d parameter list %d [%s]" % (module.names, count, " ".join(parameters))
    raise Fault(c.at - 1, "name subkind %d" % subkind)


def read_type(module, c, offset):
    index = c.sized("type index")
    kind = c.u8("type kind")
    if kind in (15, 53):
        c.sized()
    elif kind == 50:
        for _ in range(3):
            c.sized()
    elif kind == 41:
        c.sized()
        c.u32()
        c.u32()
    elif kind == 19:
        c.u8()
        c.u8()
        c.sized()
    elif kind == 20:
        c.sized()
        c.u8()
        for _ in range(c.u8("parameter count")):
            c.sized()
    elif kind in (42, 43):
        c.u8()
        c.sized()
        c.u32()
        c.skip(c.u8("attribute bit bytes"), "attribute bits")
    elif kind == 49:
        c.sized()
        module.name_used(c.u32(), offset)
    elif kind in (17, 18):
        c.str8("tag name")
        c.u32()
        for _ in range(c.u16("member count")):
            if kind == 17:
                c.u32()
            c.str8("member name")
            c.sized()
    elif kind == 52:
        module.name_used(c.u32(), offset)
        struct_kind = c.u32()
        size = c.u32()
        members = []
        for _ in range(c.u32("member count")):
            c.need(1, "member")
            member_offset = c.u32()
            module.name_used(c.u32(), offset)
            c.sized()
            members.append("%d@%d" % (c.u32(), member_offset))
        # Member kinds at their offsets, in record order.
        return "type %d kind 52 struct %d size %d members %s" % (index, struct_kind, size, " ".join(members) or "-")
    elif kind == 44:
        c.sized()
        c.str8("tag name")
        for _ in range(c.u32("enumerator count")):
            c.need(1, "enumerator")
            c.str8("enumerator name")
            c.u32()
    elif kind == 51:
        c.sized()
        module.name_used(c.u32(), offset)
        count = c.u32("enumerator count")
        c.need(8 * count, "enumerators")
        for _ in range(count):
            module.name_used(c.u32(), offset)
            c.u32()
    else:
        raise Fault(offset, "type kind %d" % kind)
    return "type %d kind %d" % (index, kind)


def read_statement_info(module, body, offset):
    subtag = body.u8("statement information sub tag")
    identifier = body.uleb("COMMON id")
    if subtag == 1:
        if identifier in module.commons:
            raise Fault(offset, "COMMON %d defined twice" % identifier)
        module.commons.add(identifier)
    elif subtag == 2:
        if identifier not in module.commons:
            raise Fault(offset, "statement information uses COMMON %d before its definition" % identifier)
    else:
        raise Fault(offset, "statement information sub tag %d" % subtag)
    body.at = body.end
    return "statement information %s %d" % ("COMMON" if subtag == 1 else "function of COMMON", identifier)


def read_content(module, c, tag):
    """A tag of segment part contents, after the tag byte."""
    length = CONTENT_LENGTHS.get(tag, -1)
    if tag in CONSTANT_BYTES:
        module.code.append(c.data[c.at:c.at + CONSTANT_BYTES[tag]].hex().upper())
    elif tag in FILLED_BYTES:
        module.code.append(".." * FILLED_BYTES[tag])
    elif tag == 172 and c.at + 5 <= c.end:
        # A relative field: one byte, or two for the long forms of its fifth operand byte.
        module.code.append(".." * (2 if c.data[c.at + 4] in (2, 6) else 1))
    if length is None:
        c.sized("content index")
        c.skip(4, "content operand")
    elif length >= 0:
        c.skip(length, "content operand")
    elif tag == 157:
        c.str8("limit text")
    elif tag == 204:
        c.skip(6, "location record")
        c.sized("location record segment")
    else:  # 120
        c.skip(3, "long record")
        first = c.u8("long record length")
        c.skip(16 + first, "long record")
        c.skip(c.u8("long record length"), "long record")
    return "content %d" % tag


def read_record(module, c, tag, offset):
    """One record after its tag; answers its text."""
    level = module.level
    if tag == 189:
        fields = [c.u8() for _ in range(4)]
        if fields != [10, 0, 6, 0]:
            raise Fault(offset, "record 189 holds %r" % fields)
        return "header trailer"
    if tag == 83:
        return "module flags 0x%x" % c.u16()
    if tag == 84:
        return "tool version 0x%03x %r" % (c.u16(), c.str8())
    if tag == 201:
        length = c.u32()
        body = c.counted(length, "runtime attribute")
        key, value = body.str32("key"), body.str32("value")
        body.done("runtime attribute")
        if length != len(key) + len(value) + 8:
            raise Fault(offset, "runtime attribute length %d" % length)
        return "runtime attribute %r = %r" % (key, value)
    if tag == 187:
        return "information %r" % c.str8()
    if tag == 82:
        return "nops 0x%x" % c.u8()
    if tag == 185:
        index = c.u16()
        path = c.str16("path")
        c.skip(6, "modification time")
        module.files.add(index)
        return "file %d %r" % (index, path)
    if tag == 214:
        body = c.counted(c.uleb("file table length"), "file table")
        body.at = body.end
        return "file table"
    if tag == 78:
        return "macro %r %r" % (c.str8(), c.str16())
    if tag == 198:
        body = c.counted(c.u16(), "memory attribute")
        body.skip(7, "memory attribute")
        keyword = body.str8("keyword")
        body.done("memory attribute")
        return "memory attribute %r" % keyword
    if tag == 211:
        body = c.counted(c.u16(), "attribute keyword")
        body.skip(2, "attribute keyword")
        keyword = body.str8("keyword")
        body.done("attribute keyword")
        return "attribute keyword %r" % keyword
    if tag == 205:
        body = c.counted(c.u32(), "name")
        text = read_name(module, body)
        body.done("name record")
        module.names += 1
        return text
    if tag == 193:
        c.skip(5, "default memory attributes")
        return "default memory attributes"
    if tag == 74:
        return read_type(module, c, offset)
    if tag == 79:
        return "type size code %d size 0x%x" % (c.u8(), c.u8())
    if tag == 75:
        flags = c.u8()
        index = c.sized("segment index")
        segment_type = c.u8()
        name = c.str8("segment name")
        if index in module.segments:
            raise Fault(offset, "segment %d declared twice" % index)
        module.segments.add(index)
        return "segment %d %r flags 0x%x type 0x%x" % (index, name, flags, segment_type)
    if tag == 197:
        index = c.sized("segment index")
        segment_type = c.u8()
        address = c.u32()
        name = c.str8("segment name")
        if index in module.segments:
            raise Fault(offset, "segment %d declared twice" % index)
        module.segments.add(index)
        return "absolute segment %d %r type 0x%x at 0x%x" % (index, name, segment_type, address)
    if tag in (212, 217):
        body = c.counted(c.uleb("record length"), "record %d" % tag)
        body.at = body.end
        return "call frame information" if tag == 212 else "register location"
    if tag == 188:
        return "symbol attributes %d %d %d" % (c.u8(), c.u16(), c.u8())
    if tag == 166:
        if level != 0:
            raise Fault(offset, "record 166 at level %d" % level)
        return read_symbol_body(module, c, offset, True)
    if tag == 206:
        if level == 0:
            raise Fault(offset, "record 206 at level 0")
        body = c.counted(c.u32("symbol length"), "symbol")
        text = read_symbol_body(module, body, offset, False)
        body.done("symbol record")
        return text
    if tag == 215:
        body = c.counted(c.uleb("range length"), "range")
        fields = [body.uleb("range") for _ in range(4)]
        body.done("range record")
        return "range %d:%d-%d:%d" % (fields[0], fields[1], fields[0] + fields[2], fields[3])
    if tag == 207:
        return "range file %d %d:%d-%d:%d" % (c.u16(), c.u32(), c.u16(), c.u32(), c.u16())
    if tag == 176:
        text = "defined function %d file 0x%x line %d flags 0x%x" % (c.u16(), c.u16(), c.u16(), c.u32())
        if c.u8() != 0 or c.u8() != 0:
            raise Fault(offset, "record 176 does not end with two zero bytes")
        return text
    if tag == 177:
        return "external function %d flags 0x%x" % (c.u16(), c.u32())
    if tag == 195:
        body = c.counted(c.u16("calling convention length"), "calling convention")
        flags = body.u32()
        count = body.u8("register bit bytes")
        bits = [body.u8("register bits") for _ in range(count)]
        body.done("calling convention")
        # The first register is the most significant bit of the first byte.
        changed = [i for i in range(8 * count) if bits[i // 8] & (0x80 >> (i % 8))]
        return "calling convention 0x%x registers %s" % (flags, ",".join(map(str, changed)) or "none")
    if tag == 196:
        return "count %d" % c.u32()
    if tag == 202:
        at = c.at
        segment = c.sized("frame segment")
        module.segment_used(segment, at)
        return "frame size segment %d size %d flags 0x%x" % (segment, c.u32(), c.u16())
    if tag == 224:
        body = c.counted(c.uleb("requirement length"), "library requirement")
        kind = body.u8()
        name, listed = body.strleb("name"), body.strleb("list")
        body.done("library requirement")
        return "library requirement %d %r %r" % (kind, name, listed)
    if tag == 199:
        at = c.at
        segment = c.sized("segment index")
        module.segment_used(segment, at)
        return "position segment %d offset 0x%x" % (segment, c.u32())
    if tag == 186:
        index = c.u16()
        if index not in module.files:
            raise Fault(offset, "statement file %d not defined" % index)
        return "statement file %d" % index
    if tag == 71:
        fields = [c.u16() for _ in range(4)]
        return "statement %d:%d-%d:%d kind %d" % (*fields, c.u8())
    if tag == 213:
        body = c.counted(c.uleb("statement information length"), "statement information")
        return read_statement_info(module, body, offset)
    if tag == 72:
        c.u16()
        module.open_functions += 1
        return "function begin"
    if tag == 73:
        if module.open_functions == 0:
            raise Fault(offset, "function end without a function begin")
        module.open_functions -= 1
        return "function end"
    if tag == 80:
        name = c.str8("function name")
        fields = [c.u16() for _ in range(5)]
        module.open_functions += 1
        return "function begin %r %d:%d-%d:%d" % (name, *fields[:4])
    if tag == 208:
        module.open_functions += 1
        return "function type %d" % c.u32()
    if tag == 222:
        return "mode %d" % c.u8()
    if tag == 203:
        return "call %d -> %d indirect %d" % (c.u16(), c.u16(), c.u16())
    return read_content(module, c, tag)


def read_module(data, start, level, out, code):
    """Reads one module from `start`; answers the offset after its checksum."""
    module = Module(level, out)
    c = Cursor(data, start, len(data), level >= 3)
    kind = c.u8("module kind")
    version = c.u8("format version")
    if version != 10:
        raise Fault(start + 1, "format version %d" % version)
    c.u8("target byte")
    c.u8("language byte")
    c.skip(3, "date")
    name = c.str8("module name")
    module.say(start, "module %r (%s)" % (name, "program" if kind else "library"))
    records_start = c.at
    while True:
        offset = c.at
        tag = c.u8("record tag")
        if tag in (63, 61, 200):
            if module.open_functions:
                raise Fault(offset, "the module ends inside a function")
            if tag == 61:
                c.u16()
                text = "end at 0x%x" % c.u32()
            elif tag == 200:
                at = c.at
                segment = c.sized("entry segment")
                module.segment_used(segment, at)
                text = "end in segment %d at 0x%x" % (segment, c.u32())
            else:
                text = "end"
            module.say(offset, text)
            break
        if offset == records_start and tag != 189:
            raise Fault(offset, "the header is not followed by record 189")
        module.enter_group(tag, offset)
        module.say(offset, read_record(module, c, tag, offset))
    expected = kobin_checksum(data[start:c.at])
    written = c.u16("checksum")
    if written != expected:
        raise Fault(c.at - 2, "checksum 0x%04x, the module's bytes give 0x%04x" % (written, expected))
    for offset, index in module.name_uses:
        if index >= module.names:
            raise Fault(offset, "name index %d beyond the %d name records" % (index, module.names))
    if code:
        print("code " + "".join(module.code))
    module.say(c.at - 2, "checksum 0x%04x" % written)
    return c.at


def read_file(data, level, out, code=False):
    """Answers the number of modules; raises Fault on the first fault."""
    at, modules = 0, 0
    while True:
        if at >= len(data):
            raise Fault(at, "the file ends without the byte 0xFF after its last module")
        if data[at] == 0xFF:
            if at + 1 != len(data):
                raise Fault(at + 1, "bytes after the closing 0xFF")
            if modules == 0:
                raise Fault(at, "no module before the closing 0xFF")
            return modules
        at = read_module(data, at, level, out, code)
        modules += 1


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--level", type=int, choices=range(4), default=2)
    parser.add_argument("--quiet", action="store_true", help="check only; print the module count")
    parser.add_argument("--code", action="store_true", help="end each module with its code bytes")
    parser.add_argument("file")
    args = parser.parse_args()
    with open(args.file, "rb") as f:
        data = f.read()
    try:
        modules = read_file(data, args.level, None if args.quiet else sys.stdout, args.code)
    except Fault as fault:
        sys.stdout.flush()
        print("kobindump: %s: %s" % (args.file, fault), file=sys.stderr)
        return 1
    print("%d module%s" % (modules, "" if modules == 1 else "s"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
