// The assembler text of a decoded instruction: lower-case mnemonic, operands in
// the assembler's syntax with hexadecimal numbers, relative targets as distances
// from the instruction's start.
#include "driver/sim/core/TdDisassembly.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace {

std::string Hex(const char* format, uint32_t value) {
  char text[32];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// A relative target as the corpus writes it: the distance from the instruction's start.
std::string Relative(int32_t distance) {
  return distance < 0 ? Hex(".-0x%02x", uint32_t(-distance)) : Hex(".+0x%02x", uint32_t(distance));
}

std::string Operand(const TdDecodedOperand& o, uint16_t length) {
  const uint32_t a = o.address;
  switch (o.kind) {
  case TdOperandKind::None: return "";
  case TdOperandKind::A: return "a";
  case TdOperandKind::X: return "x";
  case TdOperandKind::XL: return "xl";
  case TdOperandKind::XH: return "xh";
  case TdOperandKind::Y: return "y";
  case TdOperandKind::YL: return "yl";
  case TdOperandKind::YH: return "yh";
  case TdOperandKind::SP: return "sp";
  case TdOperandKind::CC: return "cc";
  case TdOperandKind::Imm8: return Hex("#0x%02x", o.immediate);
  case TdOperandKind::Imm16: return Hex("#0x%04x", o.immediate);
  case TdOperandKind::ShortMem: return Hex("0x%02x", a);
  case TdOperandKind::LongMem: return Hex("0x%04x", a);
  case TdOperandKind::ExtMem: return Hex("0x%06x", a);
  case TdOperandKind::IndX: return "(x)";
  case TdOperandKind::IndY: return "(y)";
  case TdOperandKind::ShortOffX: return Hex("(0x%02x,x)", a);
  case TdOperandKind::ShortOffY: return Hex("(0x%02x,y)", a);
  case TdOperandKind::ShortOffSP: return Hex("(0x%02x,sp)", a);
  case TdOperandKind::LongOffX: return Hex("(0x%04x,x)", a);
  case TdOperandKind::LongOffY: return Hex("(0x%04x,y)", a);
  case TdOperandKind::ExtOffX: return Hex("(0x%06x,x)", a);
  case TdOperandKind::ExtOffY: return Hex("(0x%06x,y)", a);
  case TdOperandKind::ShortPtr: return Hex("[0x%02x]", a);
  case TdOperandKind::LongPtr:
  case TdOperandKind::LongPtrE: return Hex("[0x%04x]", a);
  case TdOperandKind::ShortPtrX: return Hex("([0x%02x],x)", a);
  case TdOperandKind::ShortPtrY: return Hex("([0x%02x],y)", a);
  case TdOperandKind::LongPtrX:
  case TdOperandKind::LongPtrEX: return Hex("([0x%04x],x)", a);
  case TdOperandKind::LongPtrEY: return Hex("([0x%04x],y)", a);
  case TdOperandKind::Rel: return Relative(length + int8_t(a));
  case TdOperandKind::BitLong: return Hex("0x%04x", a) + ",#" + std::to_string(o.immediate);
  case TdOperandKind::BitLongRel:
    return Hex("0x%04x", a) + ",#" + std::to_string(o.immediate) + "," + Relative(length + int8_t(o.displacement));
  }
  return "?";
}

}  // namespace

std::string TdDisassemblyText(const TdOpCode& record) {
  std::string text(record.mnemonicText);
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  std::string first = Operand(record.operand1, record.length);
  std::string second = Operand(record.operand2, record.length);
  if (!first.empty())
    text += " " + first;
  if (!second.empty())
    text += "," + second;
  return text;
}

