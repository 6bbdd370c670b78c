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
  case Stm8OperandKind::None: return "";
  case Stm8OperandKind::A: return "a";
  case Stm8OperandKind::X: return "x";
  case Stm8OperandKind::XL: return "xl";
  case Stm8OperandKind::XH: return "xh";
  case Stm8OperandKind::Y: return "y";
  case Stm8OperandKind::YL: return "yl";
  case Stm8OperandKind::YH: return "yh";
  case Stm8OperandKind::SP: return "sp";
  case Stm8OperandKind::CC: return "cc";
  case Stm8OperandKind::Imm8: return Hex("#0x%02x", o.immediate);
  case Stm8OperandKind::Imm16: return Hex("#0x%04x", o.immediate);
  case Stm8OperandKind::ShortMem: return Hex("0x%02x", a);
  case Stm8OperandKind::LongMem: return Hex("0x%04x", a);
  case Stm8OperandKind::ExtMem: return Hex("0x%06x", a);
  case Stm8OperandKind::IndX: return "(x)";
  case Stm8OperandKind::IndY: return "(y)";
  case Stm8OperandKind::ShortOffX: return Hex("(0x%02x,x)", a);
  case Stm8OperandKind::ShortOffY: return Hex("(0x%02x,y)", a);
  case Stm8OperandKind::ShortOffSP: return Hex("(0x%02x,sp)", a);
  case Stm8OperandKind::LongOffX: return Hex("(0x%04x,x)", a);
  case Stm8OperandKind::LongOffY: return Hex("(0x%04x,y)", a);
  case Stm8OperandKind::ExtOffX: return Hex("(0x%06x,x)", a);
  case Stm8OperandKind::ExtOffY: return Hex("(0x%06x,y)", a);
  case Stm8OperandKind::ShortPtr: return Hex("[0x%02x]", a);
  case Stm8OperandKind::LongPtr:
  case Stm8OperandKind::LongPtrE: return Hex("[0x%04x]", a);
  case Stm8OperandKind::ShortPtrX: return Hex("([0x%02x],x)", a);
  case Stm8OperandKind::ShortPtrY: return Hex("([0x%02x],y)", a);
  case Stm8OperandKind::LongPtrX:
  case Stm8OperandKind::LongPtrEX: return Hex("([0x%04x],x)", a);
  case Stm8OperandKind::LongPtrEY: return Hex("([0x%04x],y)", a);
  case Stm8OperandKind::Rel: return Relative(length + int8_t(a));
  case Stm8OperandKind::BitLong: return Hex("0x%04x", a) + ",#" + std::to_string(o.immediate);
  case Stm8OperandKind::BitLongRel:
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

