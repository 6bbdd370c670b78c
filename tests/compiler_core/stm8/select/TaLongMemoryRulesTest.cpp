// Longs in memory through the generated table, run on the simulator core: MOV loads and stores
// at constant addresses keep the most significant byte at the lowest address, and a long into a
// frame slot lands whole at every offset around the end of the (offset,SP) reach, whether the
// allocator gave X or not, and is read back whole the same way.
#include "tests/compiler_core/stm8/select/TaRuleFixture.h"

#include <gtest/gtest.h>

namespace {

using Lines = std::vector<std::string>;


class TaLongMemoryRulesTest : public TaRuleFixture {
protected:
  static uint32_t LongAt(const TaProbeOutcome& run, uint32_t at) {
    uint32_t value = 0;
    for (uint32_t k = 0; k < 4; ++k) value = value << 8 | run.Byte(at + k);
    return value;
  }

  CgCvm* node = Keep(maker.MakeLoad(Long(), Const(PointerInto(5), 0x40), PointerInto(5), CgAccessRef()));
};

TEST_F(TaLongMemoryRulesTest, ConstantAddressesMoveByteByByteMostSignificantFirst) {
  EXPECT_EQ(Emit(240, TaOp::MakeImm(8, 0x30), {TaReg(TaReg::kL0 + 1).RegalNumber()}, node), R(TaReg::kL0 + 1));
  EXPECT_EQ(Emitted(), (Lines{"MOV S:?b4, L:0x30", "MOV S:?b5, L:0x31", "MOV S:?b6, L:0x32", "MOV S:?b7, L:0x33"}));
  TaProbeMachine start;
  for (uint32_t k = 0; k < 4; ++k) start.memory[0x30 + k] = uint8_t(0xA0 + k);
  TaProbeOutcome run = TaProbeRun(RunText(), start);
  ASSERT_EQ(run.error, "") << RunText();
  EXPECT_EQ(LongAt(run, 4), 0xA0A1A2A3u) << "?l1 from 0x30";
  Emit(304, TaOp::MakeImm(16, 0x130), TaOp::MakeImm(32, 0x12345678), {}, node);
  run = TaProbeRun(RunText(), start);
  ASSERT_EQ(run.error, "") << RunText();
  EXPECT_EQ(LongAt(run, 0x130), 0x12345678u);
}

TEST_F(TaLongMemoryRulesTest, AFrameLongLandsWholeAtEveryOffset) {
  for (int64_t offset = 248; offset <= 258; ++offset) {
    for (bool givenX : {true, false}) {
      Forget();
      Emit(317, Frame(offset), R(TaReg::kL0 + 1), {givenX ? TaReg(TaReg::kX).RegalNumber() : -1}, node);
      EXPECT_EQ(settings->Stack().Total(), 0);
      TaProbeMachine start;
      start.registers = {{"SP", 0x1000}, {"X", 0x1111}, {"Y", 0x2222}};
      for (uint32_t k = 0; k < 4; ++k) start.memory[4 + k] = uint8_t(0xC0 + k);
      const TaProbeOutcome run = TaProbeRun(RunText(), start);
      ASSERT_EQ(run.error, "") << RunText();
      EXPECT_EQ(LongAt(run, 0x1000 + 1 + uint32_t(offset)), 0xC0C1C2C3u) << offset << " " << givenX << "\n" << RunText();
      if (!givenX) {
        EXPECT_EQ(run.x, 0x1111u) << offset;
      }
      EXPECT_EQ(run.y, 0x2222u) << offset;
      EXPECT_EQ(run.sp, 0x1000u) << offset;
    }
  }
}

// A speed function reads the slot the same way back, into any long register.
TEST_F(TaLongMemoryRulesTest, AFrameLongIsReadWholeAtEveryOffset) {
  for (int64_t offset = 248; offset <= 258; ++offset) {
    for (bool givenX : {true, false}) {
      const TaOp result = Emit(766, Frame(offset), {givenX ? TaReg(TaReg::kX).RegalNumber() : -1,
                                                    TaReg(TaReg::kL0 + 2).RegalNumber()}, node);
      EXPECT_EQ(result, kOpL2);
      EXPECT_EQ(settings->Stack().Total(), 0);
      TaProbeMachine start;
      start.registers = {{"SP", 0x1000}, {"X", 0x1111}, {"Y", 0x2222}};
      for (uint32_t k = 0; k < 4; ++k) start.memory[0x1000 + 1 + uint32_t(offset) + k] = uint8_t(0xD0 + k);
      const TaProbeOutcome run = TaProbeRun(RunText(), start);
      ASSERT_EQ(run.error, "") << RunText();
      EXPECT_EQ(LongAt(run, 8), 0xD0D1D2D3u) << offset << " " << givenX << "\n" << RunText();
      if (!givenX) {
        EXPECT_EQ(run.x, 0x1111u) << offset;
      }
      EXPECT_EQ(run.y, 0x2222u) << offset;
      EXPECT_EQ(run.sp, 0x1000u) << offset;
    }
  }
}

}  // namespace
