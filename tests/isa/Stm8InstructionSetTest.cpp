// The instruction table checked as a table: no two rows encode the same instruction except
// the encodings known by two names, and the lookups by name and by operand kinds find what a
// walk over the rows finds.
#include "isa/Stm8InstructionSet.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using K = Stm8OperandKind;
using M = Stm8Mnemonic;

TEST(Stm8InstructionSet, NoTwoRowsEncodeOneInstructionButTheTwoNamedOnes) {
  // Each pair is one encoding with two names, the first the one a decoder shows.
  const std::set<std::pair<M, M>> twoNames = {
      {M::SLA, M::SLL}, {M::SLAW, M::SLLW}, {M::JRA, M::JRT}, {M::JRNC, M::JRUGE}, {M::JRC, M::JRULT}};
  size_t shared = 0;
  for (unsigned b0 = 0; b0 < 256; ++b0) {
    for (unsigned b1 = 0; b1 < 256; ++b1) {
      std::vector<const Stm8Instruction*> rows;
      for (const Stm8Instruction& row : kStm8Instructions)
        if (Stm8Encodes(row, uint8_t(b0), uint8_t(b1))) rows.push_back(&row);
      if (rows.size() < 2) continue;
      SCOPED_TRACE(testing::Message() << std::hex << b0 << " " << b1);
      ASSERT_EQ(rows.size(), 2u);
      EXPECT_EQ(rows[0]->prefix, rows[1]->prefix);
      EXPECT_EQ(rows[0]->opcode, rows[1]->opcode);
      EXPECT_EQ(rows[0]->operand1, rows[1]->operand1);
      EXPECT_EQ(rows[0]->operand2, rows[1]->operand2);
      EXPECT_EQ(twoNames.count({rows[0]->mnemonic, rows[1]->mnemonic}), 1u)
          << Stm8MnemonicName(rows[0]->mnemonic) << " and " << Stm8MnemonicName(rows[1]->mnemonic);
      // An unprefixed encoding is one first byte; a prefixed one is counted once per prefix
      // and second byte.
      shared += rows[0]->prefix ? 1 : (b1 == 0);
    }
  }
  EXPECT_EQ(shared, 20u);
  // A prefix byte is never an opcode of its own.
  for (const Stm8Instruction& row : kStm8Instructions) {
    if (row.prefix != 0) continue;
    for (uint8_t prefix : kStm8Prefixes) EXPECT_NE(row.opcode, prefix) << Stm8MnemonicName(row.mnemonic);
  }
}

TEST(Stm8InstructionSet, TheFormLookupFindsTheFirstRowOfEachForm) {
  for (const Stm8Instruction& row : kStm8Instructions) {
    const Stm8Instruction* first = nullptr;
    for (const Stm8Instruction& other : kStm8Instructions)
      if (other.mnemonic == row.mnemonic && other.operand1 == row.operand1 && other.operand2 == row.operand2) {
        first = &other;
        break;
      }
    EXPECT_EQ(Stm8FindInstruction(row.mnemonic, row.operand1, row.operand2), first)
        << Stm8MnemonicName(row.mnemonic) << " " << int(row.operand1) << " " << int(row.operand2);
  }
  // Forms the instruction set does not have.
  EXPECT_EQ(Stm8FindInstruction(M::LD, K::X, K::Y), nullptr);
  EXPECT_EQ(Stm8FindInstruction(M::JP, K::ShortMem), nullptr);
  EXPECT_EQ(Stm8FindInstruction(M::CPW, K::X, K::IndX), nullptr);
  EXPECT_EQ(Stm8FindInstruction(M::Unknown, K::None), nullptr);
  const Stm8Instruction* cpw = Stm8FindInstruction(M::CPW, K::Y, K::IndX);
  ASSERT_NE(cpw, nullptr);
  EXPECT_EQ(Stm8Opcode(*cpw), 0xF3u);
}

TEST(Stm8InstructionSet, MnemonicsAreFoundByTheirNamesOnly) {
  for (uint16_t i = 0; i + 1 < kStm8MnemonicCount; ++i)
    EXPECT_EQ(Stm8MnemonicNamed(kStm8MnemonicNames[i]), M(i)) << kStm8MnemonicNames[i];
  for (const char* name : {"", "???", "ld", "LDX", "JRCC", "A", "ZZZZ"})
    EXPECT_EQ(Stm8MnemonicNamed(name), M::Unknown) << name;
}

}  // namespace
