// The simulator's decode table, checked against the assembler: each row's operand kinds are
// written as assembler text with values that select the row's form, and the assembled
// instruction must have the row's prefix, opcode and length. The table is included here
// only: the compiler does not link against the debugger's libraries.
#include "tests/compiler_core/assembler/stm8/AsLineAssembler.h"

#include <cstdio>

namespace {

struct Row {
  int prefix;
  int opcode;
  const char* mnemonic;
  const char* first;
  const char* second;
  int length;
};

const Row kRows[] = {
#define TD_DECODE_ROW(prefix, opcode, mnemonic, first, second, length, cycles) \
  {prefix, opcode, #mnemonic, #first, #second, length},
#include "driver/sim/core/TdDecodeTable.def"
#undef TD_DECODE_ROW
};

// Operand text whose value picks the kind's form.
std::string OperandText(const std::string& kind) {
  static const std::map<std::string, std::string> kText = {
      {"Imm8", "#0x12"},          {"Imm16", "#0x1234"},        {"ShortMem", "0x12"},
      {"LongMem", "0x1234"},      {"ExtMem", "0x123456"},      {"IndX", "(X)"},
      {"IndY", "(Y)"},            {"ShortOffX", "(0x12,X)"},   {"ShortOffY", "(0x12,Y)"},
      {"ShortOffSP", "(0x12,SP)"}, {"LongOffX", "(0x1234,X)"}, {"LongOffY", "(0x1234,Y)"},
      {"ExtOffX", "(0x123456,X)"}, {"ExtOffY", "(0x123456,Y)"}, {"ShortPtr", "[0x12.w]"},
      {"LongPtr", "[0x1234.w]"},  {"LongPtrE", "[0x1234.e]"},  {"ShortPtrX", "([0x12.w],X)"},
      {"ShortPtrY", "([0x12.w],Y)"}, {"LongPtrX", "([0x1234.w],X)"}, {"LongPtrEX", "([0x1234.e],X)"},
      {"LongPtrEY", "([0x1234.e],Y)"}, {"Rel", "$+0x14"},   {"BitLong", "0x1234,#0"},
      {"BitLongRel", "0x1234,#0,$+0x14"}};
  auto found = kText.find(kind);
  return found == kText.end() ? kind : found->second;
}

std::string LineOf(const Row& row) {
  std::string line = std::string(" ") + row.mnemonic;
  if (std::string(row.first) != "None") line += " " + OperandText(row.first);
  if (std::string(row.second) != "None") line += "," + OperandText(row.second);
  // The table names only the word register; this grammar writes the accumulator too.
  std::string mnemonic = row.mnemonic;
  if (mnemonic == "RLWA" || mnemonic == "RRWA") line += ",A";
  return line;
}

class TabDecodeTableTest : public AsLineAssembler {};

TEST_F(TabDecodeTableTest, EveryRowAssemblesToItsPrefixOpcodeAndLength) {
  ASSERT_EQ(std::size(kRows), 583u);
  for (const Row& row : kRows) {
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
