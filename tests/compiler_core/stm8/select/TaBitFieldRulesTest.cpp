// Reads of signed bit-fields through the generated table: the allocation of each form, and the
// code run on the simulator core for fields of every kind of width, the container wherever the
// rule may find it: the result is the host's sign extension and no other register is touched.
// One-bit stores at constant addresses, run on the core over every bit of the byte.
#include "tests/compiler_core/stm8/select/TaProbeRegisters.h"
#include "tests/compiler_core/stm8/select/TaRuleFixture.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using Lines = std::vector<std::string>;

// The low `width` bits of the value, sign-extended over `bits`.
uint32_t SignExtended(uint32_t value, uint32_t width, uint32_t bits) {
  const uint64_t field = value & ((uint64_t{1} << width) - 1);
  const uint64_t extended = field & (uint64_t{1} << (width - 1)) ? field | ~((uint64_t{1} << width) - 1) : field;
  return uint32_t(extended & ((uint64_t{1} << bits) - 1));
}

class TaBitFieldRulesTest : public TaRuleFixture {
protected:
  CgCvm* Field(PaType* type, uint32_t width) { return Keep(maker.MakeSignExtend(type, Const(type, 0), width)); }
  Lines Allocate(int32_t action) { return TaRuleFixture::Allocate(action, 1); }
};

TEST_F(TaBitFieldRulesTest, TheResultIsACopyInAOrL0OrTheWordItself) {
  EXPECT_EQ(Allocate(539), (Lines{"new_regvar_C01(4, 0) n1", "defines_C01(n1, s, 2)", "activate_C01(n1)",
                                  "release_C01(s)", "release_C01(null)", "release_C01(null)", "result n1"}));
  EXPECT_EQ(Allocate(540), (Lines{"new_regvar_C01(4, 1) n1", "release_C01(n1)", "activate_C01(s)",
                                  "add_pref_C01(s, 9, 2)", "add_pref_C01(s, 7, 2)", "result s"}));
  EXPECT_EQ(Allocate(541), (Lines{"new_regvar_C01(4, 1) n1", "release_C01(n1)", "activate_C01(s)",
                                  "add_pref_C01(s, 7, 4)", "result s"}));
  // A and X are made while the container lives, so that neither can be it.
  EXPECT_EQ(Allocate(542), (Lines{"new_regvar_C01(4, 1) n1", "new_regvar_C01(7, 1) n2", "new_regvar_C01(12, 0) n3",
                                  "defines_C01(n3, s, 6)", "activate_C01(n3)", "release_C01(s)", "release_C01(n1)",
                                  "release_C01(n2)", "result n3"}));
}

TEST_F(TaBitFieldRulesTest, ByteAndWordFieldsSignExtendAsTheHost) {
  const TaOp b5 = R(TaReg::kB0 + 5), y = R(TaReg::kY);
  struct Case {
    int32_t action;
    TaOp container;
    std::deque<int32_t> registers;
    std::vector<uint32_t> widths;
  } cases[] = {
      {539, kOpA, {kRegA}, {1, 3, 7, 8}},
      {539, b5, {kRegA}, {2, 5, 8}},
      {541, kOpX, {kRegA}, {1, 4, 7, 8}},
      {541, y, {kRegA}, {3, 8}},
      {540, kOpX, {kRegA}, {9, 12, 15, 16}},
      {540, y, {kRegA}, {10, 16}},
  };
  for (const Case& c : cases) {
    const bool word = c.action != 539;
    for (const uint32_t width : c.widths) {
      const TaOp result = Emit(c.action, c.container, c.registers, Field(word ? Int() : Char(), width));
      EXPECT_TRUE(result == (word ? c.container : kOpA)) << c.action;
      const TaProbeProgram program(RunText());
      ASSERT_EQ(program.Error(), "") << RunText();
      for (uint32_t value = 0; value < (word ? 0x10000u : 0x100u); value += word ? 53 : 1) {
        TaProbeMachine start;
        start.registers = {{"SP", 0x1000}, {"A", 0x5C}, {"X", 0xA5A5}, {"Y", 0x5A5A}};
        TaPutRegister(start, c.container, value);
        const TaProbeOutcome run = program.Run(start);
        ASSERT_EQ(TaReadRegister(run, result), SignExtended(value, width, word ? 16 : 8))
            << c.action << " width " << width << " of " << value << "\n" << RunText();
        // The other index register keeps its value.
        if (word) { EXPECT_EQ(c.container == y ? run.x : run.y, c.container == y ? 0xA5A5u : 0x5A5Au); }
      }
    }
  }
}

TEST_F(TaBitFieldRulesTest, LongFieldsSignExtendInL0AsTheHost) {
  const int32_t regL0 = Regal(TaReg::kL0);
  std::mt19937 random(114);
  std::vector<uint32_t> values{0, 1, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF, 0x00800000, 0x00008000, 0x00000080};
  for (int i = 0; i < 300; ++i) values.push_back(uint32_t(random()));
  Speed();  // ?l2 moves into ?l0 inline, so that the run needs no library
  for (const TaOp& container : {kOpL0, kOpL2}) {
    for (const uint32_t width : {1u, 7u, 8u, 9u, 15u, 16u, 17u, 24u, 25u, 31u, 32u}) {
      const TaOp result = Emit(542, container, {kRegA, kRegX, regL0}, Field(Long(), width));
      EXPECT_TRUE(result == kOpL0);
      const TaProbeProgram program(RunText());
      ASSERT_EQ(program.Error(), "") << RunText();
      const uint32_t at = 4 * (container.RegisterIndex() - TaReg::kL0);
      for (const uint32_t value : values) {
        TaProbeMachine start;
        start.registers = {{"SP", 0x1000}, {"Y", 0x5A5A}};
        for (uint32_t i = 0; i < 4; ++i) start.memory[at + i] = uint8_t(value >> (24 - 8 * i));
        const TaProbeOutcome run = program.Run(start);
        ASSERT_EQ(run.error, "") << RunText();
        uint32_t got = 0;
        for (uint32_t i = 0; i < 4; ++i) got = got << 8 | run.Byte(i);
        ASSERT_EQ(got, SignExtended(value, width, 32)) << "width " << width << " of " << value << "\n" << RunText();
        EXPECT_EQ(run.y, 0x5A5Au);
      }
    }
  }
}

// The store of one bit at 0x140 (or 0x40, a short address): 324-327 clear or set it, 328/329 copy
// the value's low bit, whatever else the value holds; every other bit of the byte stays.
TEST_F(TaBitFieldRulesTest, AOneBitStoreChangesOnlyItsBitOfTheByte) {
  EXPECT_EQ(TaRuleFixture::Allocate(324, 2), (Lines{"release_C01(f)", "release_C01(s)", "result null"}));
  EXPECT_EQ(TaRuleFixture::Allocate(329, 2), (Lines{"activate_C01(s)", "release_C01(f)", "release_C01(s)", "result null"}))
      << "the value is shifted in its own register";
  const TaOp b5 = R(TaReg::kB0 + 5);
  struct Case {
    int32_t action;
    uint32_t at;  // 0x40 as a short address, 0x140 as a long one
    TaOp value;   // empty: a constant
    int32_t bit;  // what the field becomes: 0, 1, or -1 for the value's low bit
    Lines code;   // at bit 3
  } cases[] = {
      {324, 0x40, TaOp(), 0, {"BRES L:0x40, #0x3"}},
      {325, 0x40, TaOp(), 1, {"BSET L:0x40, #0x3"}},
      {326, 0x140, TaOp(), 0, {"BRES L:0x140, #0x3"}},
      {327, 0x140, TaOp(), 1, {"BSET L:0x140, #0x3"}},
      {328, 0x40, kOpA, -1, {"SRL A", "BCCM L:0x40, #0x3"}},
      {329, 0x140, b5, -1, {"SRL S:?b5", "BCCM L:0x140, #0x3"}},
  };
  for (const Case& c : cases) {
    const uint32_t at = c.at;
    const TaOp address = TaOp::MakeImm(at < 0x100 ? 8 : 16, at);
    for (uint32_t bit = 0; bit < 8; ++bit) {
      CgCvm* store = Keep(maker.MakeBitStore(Char(), Const(PointerInto(5), at), Const(Char(), 1), PointerInto(5), bit, 1, CgAccessRef()));
      const TaOp constant = TaOp::MakeImm(8, c.bit);
      Emit(c.action, address, c.value.IsEmpty() ? constant : c.value, {}, store);
      if (bit == 3) { EXPECT_EQ(Emitted(), c.code) << c.action; }
      const TaProbeProgram program(RunText());
      ASSERT_EQ(program.Error(), "") << RunText();
      for (const uint32_t byte : {0x00u, 0xFFu, 0x5Au, 0xA5u})
        for (const uint32_t value : {0x00u, 0x01u, 0xFEu, 0xFFu, 0x37u}) {
          TaProbeMachine start;
          start.registers = {{"SP", 0x1000}, {"X", 0xA5A5}, {"Y", 0x5A5A}};
          start.memory[at] = uint8_t(byte);
          if (!c.value.IsEmpty()) TaPutRegister(start, c.value, value);
          const TaProbeOutcome run = program.Run(start);
          ASSERT_EQ(run.error, "") << RunText();
          const uint32_t field = c.bit < 0 ? value & 1 : uint32_t(c.bit);
          EXPECT_EQ(run.Byte(at), (byte & ~(1u << bit)) | field << bit)
              << c.action << " bit " << bit << " byte " << byte << " value " << value << "\n" << RunText();
          EXPECT_EQ(run.x, 0xA5A5u);
          EXPECT_EQ(run.y, 0x5A5Au);
        }
    }
  }
}

}  // namespace
