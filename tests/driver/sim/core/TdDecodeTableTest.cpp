// The decode table's shape and particulars, and decoding of the instruction set's tricky encodings:
// first-match order, duplicate names, bit instructions found through the opcode's bit
// number, MOV's destination after its source, encodings without a row.
#include "driver/sim/core/TdDecodeTable.h"
#include "driver/sim/core/TdDecoder.h"
#include "driver/sim/core/TdOpCode.h"
#include "driver/sim/core/TdStandaloneCore.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

namespace {

using K = Stm8OperandKind;
using M = Stm8Mnemonic;

// Builds a record from literal instruction bytes and decodes it, as the cases below need. The copy
// does not check the size, so pass at most the five bytes that byteCount declares.
TdOpCode Decoded(std::vector<uint8_t> bytes) {
  TdOpCode record;
  // Five is the longest length in these tests. The count stays at five even for a one-byte case
  // such as 0x48, so the decoded length has to come from the table and not from the number of
  // bytes supplied.
  record.byteCount = 5;
  for (size_t i = 0; i < bytes.size(); ++i)
    record.bytes[i] = bytes[i];
  record.Decode();
  return record;
}

// Pins the order of the rows, which matters because a lookup takes the first row that matches.
TEST(TdDecodeTable, HasEveryEncodingGroupedByPrefixWithOpcodesDescending) {
  auto rows = Stm8Instructions();
  EXPECT_EQ(583u, rows.size());
  size_t prefixed = 0;
  // Prefix 0 stands for an instruction without a prefix byte, and its rows come last.
  const std::vector<uint8_t> groupOrder = {0x92, 0x91, 0x90, 0x72, 0x00};
  size_t group = 0;
  for (size_t i = 0; i < rows.size(); ++i) {
    prefixed += rows[i].prefix != 0;
    // The cursor only moves forward. A 0x92 row found after the 0x91 rows have begun would push it
    // past 0x90, 0x72 and 0x00 to 5, and the assertion below would fail.
    while (group < groupOrder.size() && rows[i].prefix != groupOrder[group])
      ++group;
    ASSERT_LT(group, groupOrder.size()) << "row " << i << " is out of its prefix group";
    // Opcodes are compared only inside one prefix group, since each group starts again from a high
    // opcode. Equal neighbours are allowed because an encoding with two names has two rows.
    if (i > 0 && rows[i - 1].prefix == rows[i].prefix) {
      EXPECT_GE(rows[i - 1].opcode, rows[i].opcode) << "row " << i;
    }
  }
  // The other 255 of the 583 rows have no prefix.
  EXPECT_EQ(328u, prefixed);
}

// Collects the mnemonics of each prefix and opcode pair in table order, so the position in each
// list shows which name a first-match lookup returns. The byte 0x48 therefore decodes as SLA and
// not as SLL.
TEST(TdDecodeTable, EncodingsWithTwoNamesListTheFirstNameFirst) {
  std::map<std::pair<uint8_t, uint8_t>, std::vector<M>> names;
  for (const Stm8Instruction& row : Stm8Instructions())
    names[{row.prefix, row.opcode}].push_back(row.mnemonic);
  // Only pairs with more than one row are kept. The whole map is compared at the end, so a new
  // duplicate fails the test just as a lost or reordered one does.
  std::map<std::pair<uint8_t, uint8_t>, std::vector<M>> twice;
  for (const auto& [encoding, list] : names)
    if (list.size() > 1)
      twice[encoding] = list;

  std::map<std::pair<uint8_t, uint8_t>, std::vector<M>> expected;
  for (uint8_t op : {0x08, 0x38, 0x48, 0x68, 0x78})
    expected[{0x00, op}] = {M::SLA, M::SLL};
  for (uint8_t op : {0x38, 0x48, 0x58, 0x68})
    expected[{0x72, op}] = {M::SLA, M::SLL};
  for (uint8_t op : {0x48, 0x68, 0x78})
    expected[{0x90, op}] = {M::SLA, M::SLL};
  expected[{0x91, 0x68}] = {M::SLA, M::SLL};
  expected[{0x92, 0x38}] = {M::SLA, M::SLL};
  expected[{0x92, 0x68}] = {M::SLA, M::SLL};
  expected[{0x00, 0x58}] = {M::SLAW, M::SLLW};
  expected[{0x90, 0x58}] = {M::SLAW, M::SLLW};
  expected[{0x00, 0x20}] = {M::JRA, M::JRT};
  expected[{0x00, 0x24}] = {M::JRNC, M::JRUGE};
  expected[{0x00, 0x25}] = {M::JRC, M::JRULT};
  EXPECT_EQ(expected, twice);
}

// Looks up single rows whose operands are easy to swap. The first operand is the destination: 0x93
// loads X from Y, while 0x90 0x93 loads Y from X. The length counts the prefix byte, so these two
// are 1 and 2.
TEST(TdDecodeTable, RowsOfTheParticularEncodings) {
  struct Row {
    uint8_t prefix, opcode;
    M mnemonic;
    K operand1, operand2;
    uint16_t length;
  };
  const Row cases[] = {
      {0x72, 0x10, M::BSET, K::BitLong, K::None, 4},     {0x72, 0x11, M::BRES, K::BitLong, K::None, 4},
      {0x90, 0x10, M::BCPL, K::BitLong, K::None, 4},     {0x90, 0x11, M::BCCM, K::BitLong, K::None, 4},
      {0x72, 0x00, M::BTJT, K::BitLongRel, K::None, 5},  {0x72, 0x01, M::BTJF, K::BitLongRel, K::None, 5},
      {0x00, 0x35, M::MOV, K::LongMem, K::Imm8, 4},      {0x00, 0x45, M::MOV, K::ShortMem, K::ShortMem, 3},
      {0x00, 0x55, M::MOV, K::LongMem, K::LongMem, 5},   {0x00, 0x5B, M::ADD, K::SP, K::Imm8, 2},
      {0x00, 0x52, M::SUB, K::SP, K::Imm8, 2},           {0x00, 0x93, M::LDW, K::X, K::Y, 1},
      {0x00, 0x94, M::LDW, K::SP, K::X, 1},              {0x00, 0x96, M::LDW, K::X, K::SP, 1},
      {0x90, 0x93, M::LDW, K::Y, K::X, 2},               {0x90, 0x94, M::LDW, K::SP, K::Y, 2},
      {0x90, 0x96, M::LDW, K::Y, K::SP, 2},              {0x00, 0x95, M::LD, K::XH, K::A, 1},
      {0x00, 0x97, M::LD, K::XL, K::A, 1},               {0x00, 0x9E, M::LD, K::A, K::XH, 1},
      {0x00, 0x9F, M::LD, K::A, K::XL, 1},               {0x90, 0x95, M::LD, K::YH, K::A, 2},
      {0x90, 0x97, M::LD, K::YL, K::A, 2},               {0x90, 0x9E, M::LD, K::A, K::YH, 2},
      {0x90, 0x9F, M::LD, K::A, K::YL, 2},
  };
  for (const Row& c : cases) {
    // The walk takes the first two bytes of an instruction. Without a prefix the opcode is itself
    // the first byte, so 0x35 is looked up as 0x35, 0x35, whereas BSET is looked up as 0x72, 0x10.
    const Stm8Instruction* row = TdWalkDecodeRows(c.prefix ? c.prefix : c.opcode, c.opcode);
    ASSERT_NE(nullptr, row) << std::hex << int(c.prefix) << " " << int(c.opcode);
    EXPECT_EQ(c.prefix, row->prefix);
    EXPECT_EQ(c.mnemonic, row->mnemonic) << std::hex << int(c.opcode);
    EXPECT_EQ(c.operand1, row->operand1) << std::hex << int(c.opcode);
    EXPECT_EQ(c.operand2, row->operand2) << std::hex << int(c.opcode);
    EXPECT_EQ(c.length, row->length) << std::hex << int(c.opcode);
  }
  // One row per bit instruction, for bit 0; no rows for INT and BREAK.
  std::map<M, int> bitRows;
  for (const Stm8Instruction& row : Stm8Instructions()) {
    // Bits 1 to 3 of these opcodes hold the bit number, and the table's row must have them clear.
    // BRES has the row 0x11; the byte 0x1D has 0x0C in those bits, which is bit 6 of the same
    // instruction.
    if (row.operand1 == K::BitLong || row.operand1 == K::BitLongRel) {
      ++bitRows[row.mnemonic];
      EXPECT_EQ(0, row.opcode & 0x0E) << Stm8MnemonicName(row.mnemonic);
    }
    if (row.prefix == 0) {
      EXPECT_TRUE(row.opcode != 0x82 && row.opcode != 0x8B);
    }
  }
  // Comparing the whole map also catches a further mnemonic that starts to use these operand
  // kinds.
  EXPECT_EQ((std::map<M, int>{{M::BCCM, 1}, {M::BCPL, 1}, {M::BRES, 1}, {M::BSET, 1}, {M::BTJF, 1}, {M::BTJT, 1}}),
            bitRows);
}

// Compares the index with the plain walk over all 65536 pairs. The comparison is by row address,
// so for an encoding with two names both must give the very same row, and a pair without a row
// must give null from both.
TEST(TdDecodeTable, TheIndexGivesTheFirstMatchingRowForEveryLeadingPair) {
  for (unsigned b0 = 0; b0 < 256; ++b0)
    for (unsigned b1 = 0; b1 < 256; ++b1)
      ASSERT_EQ(TdWalkDecodeRows(uint8_t(b0), uint8_t(b1)), TdFindDecodeRow(uint8_t(b0), uint8_t(b1)))
          << std::hex << b0 << " " << b1;
}

// The operand values are listed as kind, register index, immediate, address and displacement. A
// bit number is expected in the immediate, and a plain branch offset in the address as the raw
// byte, so 0xFE stays 0xFE. BitLongRel keeps its offset in the displacement because the address is
// taken.
struct DecodeCase {
  std::vector<uint8_t> bytes;
  M mnemonic;
  TdDecodedOperand operand1;
  TdDecodedOperand operand2;
  uint16_t length;
  uint16_t cycles;
};

// MOV carries its source before its destination, so 0x45 0x10 0x20 must give 0x20 as operand 1 and
// 0x10 as operand 2. Bytes without a row give Unknown with length 1 and no cycles, whatever
// follows them.
TEST(TdOpCode, DecodesTheTrickyEncodings) {
  const DecodeCase cases[] = {
      {{0x72, 0x1D, 0x50, 0x00}, M::BRES, {K::BitLong, 0, 6, 0x5000, 0}, {}, 4, 1},
      {{0x72, 0x05, 0x50, 0x00, 0xFB}, M::BTJF, {K::BitLongRel, 0, 2, 0x5000, 0xFB}, {}, 5, 23},
      {{0x90, 0x1F, 0x12, 0x34}, M::BCCM, {K::BitLong, 0, 7, 0x1234, 0}, {}, 4, 1},
      {{0x45, 0x10, 0x20}, M::MOV, {K::ShortMem, 0, 0, 0x20, 0}, {K::ShortMem, 0, 0, 0x10, 0}, 3, 1},
      {{0x55, 0x12, 0x34, 0x56, 0x78}, M::MOV, {K::LongMem, 0, 0, 0x5678, 0}, {K::LongMem, 0, 0, 0x1234, 0}, 5, 1},
      {{0x35, 0x12, 0x56, 0x78}, M::MOV, {K::LongMem, 0, 0, 0x5678, 0}, {K::Imm8, 0, 0x12, 0, 0}, 4, 1},
      {{0x48}, M::SLA, {K::A, TdRegA, 0, 0, 0}, {}, 1, 1},
      {{0x25, 0x10}, M::JRC, {K::Rel, 0, 0, 0x10, 0}, {}, 2, 12},
      {{0x20, 0xFE}, M::JRA, {K::Rel, 0, 0, 0xFE, 0}, {}, 2, 2},
      {{0x82, 0x00, 0x80, 0x00}, M::Unknown, {}, {}, 1, 0},
      {{0x8B}, M::Unknown, {}, {}, 1, 0},
      {{0x90, 0xCC, 0x12, 0x34}, M::Unknown, {}, {}, 1, 0},
      // The bit-number rule of the lookup also reaches encodings outside the instruction set.
      {{0x90, 0x00}, M::RLWA, {K::Y, TdRegY, 0, 0, 0}, {}, 2, 1},
      {{0x90, 0x03}, M::RRWA, {K::Y, TdRegY, 0, 0, 0}, {}, 2, 1},
      {{0x92, 0xBC, 0x12, 0x34}, M::LDF, {K::A, TdRegA, 0, 0, 0}, {K::LongPtrE, 0, 0, 0x1234, 0}, 4, 5},
      {{0x90, 0xAF, 0x12, 0x34, 0x56}, M::LDF, {K::A, TdRegA, 0, 0, 0}, {K::ExtOffY, 0, 0, 0x123456, 0}, 5, 1},
      {{0x5B, 0x10}, M::ADD, {K::SP, TdRegSP, 0, 0, 0}, {K::Imm8, 0, 0x10, 0, 0}, 2, 2},
      {{0x31, 0x12, 0x34}, M::EXG, {K::A, TdRegA, 0, 0, 0}, {K::LongMem, 0, 0, 0x1234, 0}, 3, 3},
      {{0x8A}, M::PUSH, {K::CC, TdRegCC, 0, 0, 0}, {}, 1, 1},
  };
  for (const DecodeCase& c : cases) {
    TdOpCode record = Decoded(c.bytes);
    SCOPED_TRACE(testing::Message() << std::hex << int(c.bytes[0]) << " " << int(c.bytes.size() > 1 ? c.bytes[1] : 0));
    EXPECT_EQ(c.mnemonic, record.mnemonic);
    EXPECT_EQ(Stm8MnemonicName(c.mnemonic), record.mnemonicText);
    // Both operands go through the same checks, and fields that a kind does not use are compared
    // too, so decoding must leave them at zero.
    for (auto [got, want] : {std::pair{&record.operand1, &c.operand1}, std::pair{&record.operand2, &c.operand2}}) {
      EXPECT_EQ(want->kind, got->kind);
      EXPECT_EQ(want->registerIndex, got->registerIndex);
      EXPECT_EQ(want->immediate, got->immediate);
      EXPECT_EQ(want->address, got->address);
      EXPECT_EQ(want->displacement, got->displacement);
    }
    EXPECT_EQ((c.operand1.kind != K::None) + (c.operand2.kind != K::None), record.operandCount);
    EXPECT_EQ(c.length, record.length);
    EXPECT_EQ(c.cycles, record.cycles);
  }
  EXPECT_EQ("???", Stm8MnemonicName(M::Unknown));
}

// The decoder owns a single executor, and each Decode replaces the record in it. A pointer kept
// from an earlier call therefore describes the latest instruction: after the second call it holds
// 0x4C and no longer 0x9D.
TEST(TdDecoder, HandsOutTheOneExecutorLoadedWithTheRecord) {
  TdDecoder decoder;
  TdOpCode first = Decoded({0x9D});
  TdOpCode second = Decoded({0x4C});
  TduSimInstr* a = decoder.Decode(first);
  TdInstr* b = static_cast<TdInstr*>(decoder.Decode(second));
  EXPECT_EQ(a, b);
  EXPECT_EQ(0x4C, b->OpCode().bytes[0]);
  EXPECT_EQ(M::INC, b->OpCode().mnemonic);

  // It decodes again when it executes.
  TdStandaloneCore core;
  // No code is loaded into this core, so the step from 0x41 to 0x42 can only come from the INC in
  // the executor's own record.
  core.State().SetRegister(TdRegA, 0x41, 8);
  TdCycleRecord record;
  EXPECT_EQ(0, b->Execute(core.ReadWrite(), record));
  EXPECT_EQ(0x42, core.State().A());
}

}  // namespace
