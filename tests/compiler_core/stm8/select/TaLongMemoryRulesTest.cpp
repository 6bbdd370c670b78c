// Longs in memory through the generated table, run on the simulator core: MOV loads and stores
// at constant addresses keep the most significant byte at the lowest address (a constant goes
// by halves through X, a copy between two such addresses by MOV from memory to memory), and a
// long into a frame slot lands whole at every offset around the end of the (offset,SP) reach,
// whether the allocator gave X or not, and is read back whole the same way; a speed function
// moves a long through a 16-bit pointer byte by byte through A with the pointer in X.
#include "tests/compiler_core/stm8/select/TaRuleFixture.h"

#include "tests/compiler_core/stm8/select/TaRecordingRegal.h"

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

// A long copied between constant addresses: four MOV from memory to memory, the most
// significant byte first, whichever width each address has.
TEST_F(TaLongMemoryRulesTest, ALongIsCopiedBetweenConstantAddressesByMov) {
  CgCvm* store = Keep(maker.MakeLoad(Long(), Const(PointerInto(5), 0x40), PointerInto(5), CgAccessRef()));
  for (const int32_t action : {305, 306, 307, 308}) {
    Forget();
    TaOp destination = TaOp::MakeImm(action == 305 || action == 307 ? 8 : 16, 0x30);
    TaOp source = TaOp::MakeImm(action <= 306 ? 8 : 16, 0x130);
    CgSelectionRecord to{nullptr, nullptr, &destination}, from{nullptr, nullptr, &source};
    CgSelectionRecord read{&from, nullptr, node};
    CgSelectionRecord in{&to, &read, store}, out{nullptr, nullptr, nullptr};
    table.RunCodeAction(action, &in, &out);
    EXPECT_EQ(Emitted(), (Lines{"MOV L:0x30, L:0x130", "MOV L:0x31, L:0x131", "MOV L:0x32, L:0x132",
                                "MOV L:0x33, L:0x133"}))
        << action;
    TaProbeMachine start;
    for (uint32_t k = 0; k < 4; ++k) start.memory[0x130 + k] = uint8_t(0xB0 + k);
    const TaProbeOutcome run = TaProbeRun(RunText(), start);
    ASSERT_EQ(run.error, "") << RunText();
    EXPECT_EQ(LongAt(run, 0x30), 0xB0B1B2B3u) << action;
  }
}

// A constant at a constant address goes by halves through X, the high half at the address: one
// load for halves alike, the long form for a second half past the short addresses, X saved when
// the allocator gave none.
TEST_F(TaLongMemoryRulesTest, AConstantIsStoredByHalvesThroughX) {
  const int32_t x = TaReg(TaReg::kX).RegalNumber();
  struct Case {
    int32_t action;
    TaOp address;
    uint32_t value;
    int32_t given;
    Lines code;
  } cases[] = {
      {311, TaOp::MakeImm(8, 0x30), 0x12345678, x,
       {"LDW X, #0x1234", "LDW S:0x30, X", "LDW X, #0x5678", "LDW S:0x32, X"}},
      {312, TaOp::MakeImm(16, 0x130), 0xA5A5A5A5, x, {"LDW X, #-0x5a5b", "LDW L:0x130, X", "LDW L:0x132, X"}},
      {311, TaOp::MakeImm(8, 0xFE), 0, x, {"CLRW X", "LDW S:0xfe, X", "LDW L:0x100, X"}},
      {312, TaOp::MakeImm(16, 0x130), 0xFFFF0001, -1,
       {"PUSHW X", "CLRW X", "DECW X", "LDW L:0x130, X", "CLRW X", "INCW X", "LDW L:0x132, X", "POPW X"}},
  };
  for (const Case& c : cases) {
    Emit(c.action, c.address, TaOp::MakeImm(32, int64_t(c.value)), {c.given}, node);
    EXPECT_EQ(Emitted(), c.code) << c.action;
    TaProbeMachine start;
    start.registers = {{"SP", 0x1000}, {"X", 0x1111}};
    for (uint32_t k = 0; k <= 4; ++k) start.memory[0x30 + k] = start.memory[0xFE + k] = start.memory[0x130 + k] = 0xEE;
    const TaProbeOutcome run = TaProbeRun(RunText(), start);
    ASSERT_EQ(run.error, "") << RunText();
    const uint32_t at = uint32_t(c.address.Value(false).GetValue64(16, false));
    EXPECT_EQ(LongAt(run, at), c.value) << RunText();
    EXPECT_EQ(run.Byte(at + 4), 0xEE) << RunText();
    if (c.given < 0) {
      EXPECT_EQ(run.x, 0x1111u) << RunText();
    }
    EXPECT_EQ(run.sp, 0x1000u) << RunText();
  }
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


// Through a 16-bit pointer in X, Y or a virtual word: the pointer into X and the four bytes
// through A, the most significant at the pointer; A and X saved when the allocator gave none,
// and the pointer's register kept.
TEST_F(TaLongMemoryRulesTest, ALongMovesThroughAPointerByteByByte) {
  EXPECT_EQ(Allocate(242, 1, node),
            (Lines{"new_regvar_value_C01(4, 1, 2) n1", "new_regvar_value_C01(7, 0, 2) n2", "defines_C01(n2, s, 2)",
                   "new_regvar_C01(3, 0) n3", "defines_C01(n3, null, 0)", "release_C01(s)", "release_C01(n2)",
                   "release_C01(n1)", "result n3"}));
  const int32_t a = TaReg(TaReg::kA).RegalNumber(), x = TaReg(TaReg::kX).RegalNumber();
  const int32_t l2 = TaReg(TaReg::kL0 + 2).RegalNumber();
  const struct {
    TaOp pointer;
    int32_t givenA, givenX;
    Lines code;  // of the load
  } forms[] = {
      {R(TaReg::kX), a, x,
       {"LD A, (X)", "LD S:?b8, A", "LD A, (S:0x1,X)", "LD S:?b9, A", "LD A, (S:0x2,X)", "LD S:?b10, A",
        "LD A, (S:0x3,X)", "LD S:?b11, A"}},
      {R(TaReg::kY), a, x,
       {"LDW X, Y", "LD A, (X)", "LD S:?b8, A", "LD A, (S:0x1,X)", "LD S:?b9, A", "LD A, (S:0x2,X)", "LD S:?b10, A",
        "LD A, (S:0x3,X)", "LD S:?b11, A"}},
      {R(TaReg::kW0 + 5), -1, -1,
       {"PUSH A", "PUSHW X", "LDW X, S:?w5", "LD A, (X)", "LD S:?b8, A", "LD A, (S:0x1,X)", "LD S:?b9, A",
        "LD A, (S:0x2,X)", "LD S:?b10, A", "LD A, (S:0x3,X)", "LD S:?b11, A", "POPW X", "POP A"}},
  };
  for (const auto& form : forms) {
    const bool saves = form.givenX < 0;
    const TaOp result = Emit(242, form.pointer, {form.givenA, form.givenX, l2}, node);
    EXPECT_EQ(result, R(TaReg::kL0 + 2));
    EXPECT_EQ(Emitted(), form.code);
    EXPECT_EQ(settings->Stack().Total(), 0);
    TaProbeMachine start;
    start.registers = {{"SP", 0x1000}, {"A", 0x77}, {"X", 0x0250}, {"Y", 0x0250}};
    start.memory[10] = 0x02, start.memory[11] = 0x50;  // ?w5
    for (uint32_t k = 0; k < 4; ++k) start.memory[0x250 + k] = uint8_t(0xE0 + k);
    TaProbeOutcome run = TaProbeRun(RunText(), start);
    ASSERT_EQ(run.error, "") << RunText();
    EXPECT_EQ(LongAt(run, 8), 0xE0E1E2E3u) << RunText();
    EXPECT_EQ(run.y, 0x0250u);
    if (saves) {
      EXPECT_EQ(run.a, 0x77u);
    }
    // The store writes ?l1's bytes the same way round, and leaves them.
    Emit(309, form.pointer, R(TaReg::kL0 + 1), {form.givenA, form.givenX}, node);
    EXPECT_EQ(settings->Stack().Total(), 0);
    for (uint32_t k = 0; k < 4; ++k) start.memory[4 + k] = uint8_t(0xC0 + k);
    run = TaProbeRun(RunText(), start);
    ASSERT_EQ(run.error, "") << RunText();
    EXPECT_EQ(LongAt(run, 0x250), 0xC0C1C2C3u) << RunText();
    EXPECT_EQ(LongAt(run, 4), 0xC0C1C2C3u);
    EXPECT_EQ(run.x, 0x0250u);
    if (saves) {
      EXPECT_EQ(run.a, 0x77u);
    }
    EXPECT_EQ(run.sp, 0x1000u);
  }
}

}  // namespace
