// The instruction table checked against the assembler: each row's operand kinds are written
// as assembler text with values that select the row's form, and the assembled instruction
// must have the row's prefix, opcode and length.
#include "isa/Stm8InstructionSet.h"
#include "tests/compiler_core/assembler/stm8/AsLineAssembler.h"

#include <cstdio>

namespace {

using K = Stm8OperandKind;

// Operand text whose value picks the kind's form.
std::string OperandText(K kind) {
  static const std::map<K, std::string> kText = {
      {K::Imm8, "#0x12"},          {K::Imm16, "#0x1234"},        {K::ShortMem, "0x12"},
      {K::LongMem, "0x1234"},      {K::ExtMem, "0x123456"},      {K::IndX, "(X)"},
      {K::IndY, "(Y)"},            {K::ShortOffX, "(0x12,X)"},   {K::ShortOffY, "(0x12,Y)"},
      {K::ShortOffSP, "(0x12,SP)"}, {K::LongOffX, "(0x1234,X)"}, {K::LongOffY, "(0x1234,Y)"},
      {K::ExtOffX, "(0x123456,X)"}, {K::ExtOffY, "(0x123456,Y)"}, {K::ShortPtr, "[0x12.w]"},
      {K::LongPtr, "[0x1234.w]"},  {K::LongPtrE, "[0x1234.e]"},  {K::ShortPtrX, "([0x12.w],X)"},
      {K::ShortPtrY, "([0x12.w],Y)"}, {K::LongPtrX, "([0x1234.w],X)"}, {K::LongPtrEX, "([0x1234.e],X)"},
      {K::LongPtrEY, "([0x1234.e],Y)"}, {K::Rel, "$+0x14"},   {K::BitLong, "0x1234,#0"},
      {K::BitLongRel, "0x1234,#0,$+0x14"}};
  auto found = kText.find(kind);
  // The registers are written as the table names them.
  return found == kText.end() ? std::string(Stm8OperandKindMode(kind)) : found->second;
}

std::string LineOf(const Stm8Instruction& row) {
  const std::string mnemonic(Stm8MnemonicName(row.mnemonic));
  std::string line = " " + mnemonic;
  if (row.operand1 != K::None) line += " " + OperandText(row.operand1);
  if (row.operand2 != K::None) line += "," + OperandText(row.operand2);
  // The table names only the word register; this grammar writes the accumulator too.
  if (mnemonic == "RLWA" || mnemonic == "RRWA") line += ",A";
  return line;
}

class TabDecodeTableTest : public AsLineAssembler {};

TEST_F(TabDecodeTableTest, EveryRowAssemblesToItsPrefixOpcodeAndLength) {
  ASSERT_EQ(std::size(kStm8Instructions), 583u);
  for (const Stm8Instruction& row : kStm8Instructions) {
    std::string line = LineOf(row);
    std::string bytes = Bytes(line);
    char head[8];
    if (row.prefix)
      std::snprintf(head, sizeof head, "%02X %02X", row.prefix, row.opcode);
    else
      std::snprintf(head, sizeof head, "%02X", row.opcode);
    EXPECT_EQ(bytes.substr(0, std::string(head).size()), head) << line << " gave " << bytes;
    EXPECT_EQ(int((bytes.size() + 1) / 3), row.length) << line << " gave " << bytes;
    EXPECT_EQ(recorder.Take(), std::vector<std::string>{}) << line;
  }
}

}  // namespace
