// Every instruction form of the decode table, assembled by a peer assembler: each decodes
// to its source's mnemonic and operands, with the assembled length. The corpus covers every
// row, so a form the table gets wrong or misses shows up here.
#include "driver/sim/core/TdDecodeTable.h"
#include "driver/sim/core/TdOpCode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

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

std::string Text(const TdOpCode& record) {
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

// The second name of an encoding with two decodes as the first.
std::string FirstName(std::string source) {
  static const std::map<std::string, std::string> kFirst = {
      {"sll", "sla"}, {"sllw", "slaw"}, {"jrt", "jra"}, {"jruge", "jrnc"}, {"jrult", "jrc"}};
  std::string mnemonic = source.substr(0, source.find(' '));
  auto it = kFirst.find(mnemonic);
  return it == kFirst.end() ? source : it->second + source.substr(mnemonic.size());
}

TEST(TdDecodeCorpus, EveryAssembledFormDecodesToItsSource) {
  std::ifstream in(SIM_CORE_INPUTS "/decode-corpus.txt");
  ASSERT_TRUE(in) << "decode-corpus.txt is missing";
  std::set<const TdDecodeRow*> rowsSeen;
  std::set<std::string> mnemonicsSeen;
  size_t lines = 0;
  for (std::string line; std::getline(in, line); ++lines) {
    size_t tab = line.find('\t');
    ASSERT_NE(std::string::npos, tab) << line;
    std::istringstream hex(line.substr(0, tab));
    std::vector<uint8_t> bytes;
    for (unsigned b; hex >> std::hex >> b;)
      bytes.push_back(uint8_t(b));
    const std::string source = line.substr(tab + 1);

    TdOpCode record;
    record.byteCount = 5;
    std::copy(bytes.begin(), bytes.end(), record.bytes);
    record.Decode();
    EXPECT_EQ(FirstName(source), Text(record)) << line;
    EXPECT_EQ(bytes.size(), record.length) << line;
    rowsSeen.insert(TdFindDecodeRow(record.bytes[0], record.bytes[1]));
    mnemonicsSeen.insert(source.substr(0, source.find(' ')));
  }
  EXPECT_EQ(629u, lines);
  // Every row that can be reached, and every mnemonic name.
  std::set<const TdDecodeRow*> reachable;
  for (const TdDecodeRow& row : TdDecodeRows())
    reachable.insert(TdWalkDecodeRows(row.prefix ? row.prefix : row.opcode, row.opcode));
  EXPECT_EQ(reachable, rowsSeen);
  EXPECT_EQ(size_t(kTdMnemonicCount - 1), mnemonicsSeen.size());
}

}  // namespace
