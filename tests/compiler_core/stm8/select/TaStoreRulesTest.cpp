// Stores of bytes and words through the generated table: constants and virtual bytes move
// memory to memory, values go through A or an index register, a scratch the allocator left out
// is saved around the store, and frame stores beyond a byte of offset go through an index
// loaded from SP. Each store runs on the simulator core: the bytes arrive and every register
// the rule does not name keeps its value. Stores into the data EEPROM call the writer of their
// width with the address in X and the value in the writer's register.
#include "compiler_core/codegen/CgSelectionRecord.h"
#include "compiler_core/stm8/select/TCgTable_P01.h"
#include "tests/compiler_core/stm8/select/TaActionFixture.h"
#include "tests/compiler_core/stm8/select/TaRecordingRegal.h"
#include "tests/compiler_core/stm8/select/TaRuleFixture.h"
#include "tools/stm8/emitprobe/TaProbeAssembler.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using Lines = std::vector<std::string>;

class TaStoreRulesTest : public TaActionFixture {
protected:
  Lines Allocate(int32_t action) {
    regal.reset();
    regal = std::make_unique<TaRecordingRegal>();
    CgSelectionRecord address{nullptr, nullptr, regal->Operand("p")}, value{nullptr, nullptr, regal->Operand("v")};
    CgSelectionRecord in{&address, &value, nullptr}, out{nullptr, nullptr, nullptr};
    table.RunAllocationAction(action, &in, &out);
    return regal->log;
  }
  void Emit(int32_t action, const TaOp& address, const TaOp& value, std::deque<int32_t> registers) {
    regal->registers = std::move(registers);
    TaOp p = address, v = value;
    CgSelectionRecord first{nullptr, nullptr, &p}, second{nullptr, nullptr, &v};
    CgSelectionRecord in{&first, &second, store}, out{nullptr, nullptr, nullptr};
    table.RunCodeAction(action, &in, &out);
    EXPECT_TRUE(regal->registers.empty()) << action;
  }
  // The lines of a rule that takes `count` registers whose numbers do not matter to it.
  Lines EmitTaking(int32_t action, const TaOp& address, const TaOp& value, size_t count) {
    Forget();
    Emit(action, address, value, std::deque<int32_t>(count, Regal(TaReg::kA)));
    return Emitted();
  }

  std::unique_ptr<TaRecordingRegal> regal = std::make_unique<TaRecordingRegal>();
  const TCgTable_P01& table = TCgTable_P01::Instance();
  CgCvm* store = Keep(maker.MakeLoad(Int(), Const(PointerInto(5), 0x40), PointerInto(5), CgAccessRef()));
};

TEST_F(TaStoreRulesTest, WhatEachStoreTellsTheAllocator) {
  EXPECT_EQ(Allocate(263), (Lines{"release_C01(p)", "release_C01(v)"}));
  EXPECT_EQ(Allocate(266), (Lines{"new_regvar_value_C01(4, 0, 2) n1", "defines_C01(n1, v, 2)", "release_C01(p)",
                                  "release_C01(v)", "release_C01(n1)"}));
  EXPECT_EQ(Allocate(284), (Lines{"add_pref_C01(p, 9, 2)", "add_pref_C01(p, 7, 1)", "add_pref_C01(v, 9, 2)",
                                  "add_pref_C01(v, 8, 1)", "new_regvar_value_C01(9, 0, 2) n1", "defines_C01(n1, v, 1)",
                                  "release_C01(p)", "release_C01(v)", "release_C01(n1)"}));
}

// Every case runs from the same machine: A 0x11, X 0x0040, Y 0x0050, ?w0 = 0xBEEF, ?b2 0x77, SP 0x1000.
TEST_F(TaStoreRulesTest, StoresWriteTheirBytesAndKeepTheRest) {
  const TaOp w0 = R(TaReg::kW0), b2 = R(TaReg::kB0 + 2);
  const uint32_t none = TaReg::kNone;
  struct Case {
    int32_t action;
    TaOp address, value;
    std::deque<int32_t> registers;
    Lines code;
    uint32_t at;        // where the value lands
    uint32_t expected;  // a byte, or a word at `at` and `at` + 1
    bool word;
  } cases[] = {
      {263, TaOp::MakeImm(8, 0x30), TaOp::MakeImm(8, 0x5A), {}, {"MOV S:0x30, #0x5a"}, 0x30, 0x5A, false},
      {264, TaOp::MakeImm(16, 0x0130), TaOp::MakeImm(8, 0x5A), {}, {"MOV L:0x130, #0x5a"}, 0x130, 0x5A, false},
      {265, TaOp::MakeImm(8, 0x30), b2, {}, {"MOV S:0x30, S:?b2"}, 0x30, 0x77, false},
      {266,
       TaOp::MakeImm(16, 0x130),
       b2,
       {Regal(none)},
       {"PUSH A", "LD A, S:?b2", "LD L:0x130, A", "POP A"},
       0x130,
       0x77,
       false},
      {266, TaOp::MakeImm(16, 0x130), b2, {Regal(TaReg::kA)}, {"LD A, S:?b2", "LD L:0x130, A"}, 0x130, 0x77, false},
      {269,
       Frame(300),
       b2,
       {Regal(TaReg::kA)},
       {"LD A, S:?b2", "PUSHW X", "LDW X, SP", "LD (L:0x12f,X), A", "POPW X"},
       0x1000 + 301,
       0x77,
       false},
      {271, R(TaReg::kY), b2, {Regal(none)}, {"PUSH A", "LD A, S:?b2", "LD (Y), A", "POP A"}, 0x50, 0x77, false},
      // *p = v, p in X, v in a virtual word, no scratch: Y carries it; p in Y: X does.
      {284, R(TaReg::kX), w0, {Regal(none)}, {"PUSHW Y", "LDW Y, S:?w0", "LDW (X), Y", "POPW Y"}, 0x40, 0xBEEF, true},
      {284, R(TaReg::kY), w0, {Regal(none)}, {"PUSHW X", "LDW X, S:?w0", "LDW (Y), X", "POPW X"}, 0x50, 0xBEEF, true},
      {284, R(TaReg::kX), R(TaReg::kY), {Regal(TaReg::kY)}, {"LDW (X), Y"}, 0x40, 0x0050, true},
      {279,
       TaOp::MakeImm(16, 0x130),
       w0,
       {Regal(none)},
       {"PUSHW X", "LDW X, S:?w0", "LDW L:0x130, X", "POPW X"},
       0x130,
       0xBEEF,
       true},
      // Through an 8-bit pointer in A (0x11): X is the pointer, saved when the allocator gave
      // none; a word goes through Y, moved there before X is cleared.
      {270, kOpA, b2, {Regal(none), Regal(TaReg::kA)}, {"PUSHW X", "CLRW X", "LD XL, A", "LD A, S:?b2", "LD (X), A", "POPW X"}, 0x11, 0x77, false},
      {270, kOpA, TaOp::MakeImm(8, 0x5A), {Regal(none), Regal(TaReg::kA)}, {"PUSHW X", "CLRW X", "LD XL, A", "LD A, #0x5a", "LD (X), A", "POPW X"}, 0x11, 0x5A, false},
      {283, kOpA, w0, {Regal(none), Regal(none), Regal(TaReg::kA)}, {"PUSHW Y", "LDW Y, S:?w0", "PUSHW X", "CLRW X", "LD XL, A", "LDW (X), Y", "POPW X", "POPW Y"}, 0x11, 0xBEEF, true},
      {283, kOpA, kOpX, {Regal(none), Regal(none), Regal(TaReg::kA)}, {"PUSHW Y", "LDW Y, X", "PUSHW X", "CLRW X", "LD XL, A", "LDW (X), Y", "POPW X", "POPW Y"}, 0x11, 0x0040, true},
      {283, kOpA, R(TaReg::kY), {Regal(none), Regal(none), Regal(TaReg::kA)}, {"PUSHW X", "CLRW X", "LD XL, A", "LDW (X), Y", "POPW X"}, 0x11, 0x0050, true},
      {282, Frame(20), R(TaReg::kY), {Regal(TaReg::kX)}, {"LDW (0x15,SP), Y"}, 0x1000 + 21, 0x0050, true},
      {282,
       Frame(300),
       R(TaReg::kY),
       {Regal(TaReg::kX)},
       {"PUSHW X", "LDW X, SP", "LDW (L:0x12f,X), Y", "POPW X"},
       0x1000 + 301,
       0x0050,
       true},
  };
  for (const Case& c : cases) {
    Forget();
    Emit(c.action, c.address, c.value, c.registers);
    EXPECT_EQ(Emitted(), c.code) << c.action;
    EXPECT_EQ(settings->Stack().Total(), 0) << c.action;
    TaProbeMachine start;
    start.registers = {{"A", 0x11}, {"X", 0x40}, {"Y", 0x50}, {"SP", 0x1000}};
    start.memory = {{0, 0xBE}, {1, 0xEF}, {2, 0x77}};
    const TaProbeOutcome run = TaProbeRun(RunText(), start);
    ASSERT_EQ(run.error, "") << RunText();
    const uint32_t stored = c.word ? uint32_t(run.Byte(c.at)) << 8 | run.Byte(c.at + 1) : run.Byte(c.at);
    EXPECT_EQ(stored, c.expected) << c.action << "\n" << RunText();
    const bool givenA = std::find(c.registers.begin(), c.registers.end(), Regal(TaReg::kA)) != c.registers.end();
    if (!givenA) {
      EXPECT_EQ(run.a, 0x11u) << c.action << ": A is the rule's only when the allocator gave it";
    }
    EXPECT_EQ(run.x, 0x40u) << c.action;
    EXPECT_EQ(run.y, 0x50u) << c.action;
    EXPECT_EQ(run.sp, 0x1000u) << c.action;
  }
}

TEST_F(TaStoreRulesTest, AnEepromWriterDestroysWhatTheAllocatorIsTold) {
  EXPECT_EQ(Allocate(277), (Lines{"new_regvar_C01(4, 0) n1",  "defines_C01(n1, v, 2)",    "activate_C01(n1)",
                                  "new_regvar_C01(7, 0) n2",  "defines_C01(n2, p, 2)",    "activate_C01(n2)",
                                  "new_regvar_C01(8, 0) n3",  "defines_C01(n3, null, 0)", "activate_C01(n3)",
                                  "new_regvar_C01(12, 0) n4", "defines_C01(n4, null, 0)", "new_regvar_C01(13, 0) n5",
                                  "defines_C01(n5, null, 0)", "release_C01(p)",           "release_C01(v)",
                                  "release_C01(n1)",          "release_C01(n2)",          "release_C01(n3)",
                                  "release_C01(n4)",          "release_C01(n5)"}));
  const Lines wide = Allocate(300);
  EXPECT_EQ(std::count_if(wide.begin(), wide.end(), [](const std::string& l) { return l.rfind("activate", 0) == 0; }),
            2)
      << "only the address and the value live into the call";
  EXPECT_EQ(std::count(wide.begin(), wide.end(), "defines_C01(n6, v, 3)"), 1);
}

TEST_F(TaStoreRulesTest, EveryWidthIntoTheEepromCallsItsWriter) {
  EXPECT_EQ(EmitTaking(277, kX, R(TaReg::kB0 + 3), 5), (Lines{"LD A, S:?b3", "CALL L:__eeprom_write_8"}));
  EXPECT_EQ(EmitTaking(290, kY, kX, 5), (Lines{"EXGW X, Y", "CALL L:__eeprom_write_16"}));
  EXPECT_EQ(EmitTaking(300, R(TaReg::kW0 + 2), R(TaReg::kE0), 6), (Lines{"LDW X, S:?w2", "CALL L:__eeprom_write_24"}));
  const Lines wide = EmitTaking(323, kY, R(TaReg::kL0 + 1), 5);
  EXPECT_EQ(wide.front(), "LDW X, Y");
  EXPECT_EQ(wide.back(), "CALL L:__eeprom_write_32");
  EXPECT_EQ(settings->Stack().Total(), 0);
}

// The word writer as the core runs it here: the word at (X), then X and Y spoiled.
TEST_F(TaStoreRulesTest, SwappedOperandsArriveWhereTheEepromWriterReadsThem) {
  constexpr uint32_t kWriterAt = 0x9000;
  EmitTaking(290, kY, kX, 5);
  const TaProbeAssembler::Result writer =
      TaProbeAssembler(TaProbeNames()).Assemble("\tLDW (X), Y\n\tCLRW X\n\tCLRW Y\n\tRET\n", kWriterAt);
  ASSERT_TRUE(writer.ok);
  TaProbeMachine start;
  start.registers = {{"SP", 0x1000}, {"X", 0xBEEF}, {"Y", 0x0140}};
  for (size_t i = 0; i < writer.bytes.size(); ++i) start.memory[kWriterAt + uint32_t(i)] = writer.bytes[i];
  const TaProbeOutcome run = TaProbeRun(RunText(), start, {{"__eeprom_write_16", kWriterAt}});
  ASSERT_EQ(run.error, "") << RunText();
  EXPECT_EQ(run.Byte(0x140), 0xBE);
  EXPECT_EQ(run.Byte(0x141), 0xEF);
}

}  // namespace

namespace {

class TaIndirectStoreRulesTest : public TaRuleFixture {};

// A word stored through a pointer kept at a constant address: LDW [ptr.w] from X, or from Y at
// a short address; a value elsewhere is carried by the scratch, or by X saved around the store.
TEST_F(TaIndirectStoreRulesTest, AWordGoesThroughThePointerWhereItIsKept) {
  const TaOp x = R(TaReg::kX), y = R(TaReg::kY), w3 = R(TaReg::kW0 + 3);
  const struct {
    int32_t action;
    uint32_t pointerAt;
    TaOp value;
    std::deque<int32_t> registers;
    Lines code;
  } cases[] = {
      {287, 0x40, x, {-1}, {"LDW [S:0x40.w], X"}},
      {287, 0x40, y, {-1}, {"LDW [S:0x40.w], Y"}},
      {287, 0x40, w3, {kRegY}, {"LDW Y, S:?w3", "LDW [S:0x40.w], Y"}},
      {288, 0x140, x, {-1}, {"LDW [L:0x140.w], X"}},
      {288, 0x140, y, {kRegX}, {"LDW X, Y", "LDW [L:0x140.w], X"}},
      {288, 0x140, w3, {-1}, {"PUSHW X", "LDW X, S:?w3", "LDW [L:0x140.w], X", "POPW X"}},
  };
  for (const auto& c : cases) {
    CgCvm* read = ReadNode(Int());
    Run(c.action, Read(TaOp::MakeImm(c.pointerAt < 0x100 ? 8 : 16, c.pointerAt), read), Operand(c.value),
        c.registers, read);
    EXPECT_EQ(Emitted(), c.code) << c.action << " " << c.value.RegisterIndex();
    EXPECT_EQ(settings->Stack().Total(), 0);
    TaProbeMachine start;
    start.registers = {{"SP", 0x1000}, {"X", 0x1111}, {"Y", 0x2222}};
    start.memory[6] = 0x33, start.memory[7] = 0x44;  // ?w3
    start.memory[c.pointerAt] = 0x03, start.memory[c.pointerAt + 1] = 0x20;  // the pointer: 0x0320
    const TaProbeOutcome run = TaProbeRun(RunText(), start);
    ASSERT_EQ(run.error, "") << RunText();
    const uint32_t stored = uint32_t(run.Byte(0x320)) << 8 | run.Byte(0x321);
    EXPECT_EQ(stored, c.value == x ? 0x1111u : c.value == y ? 0x2222u : 0x3344u) << RunText();
    EXPECT_EQ(run.sp, 0x1000u);
    if (c.registers.front() == -1) {
      EXPECT_EQ(run.x, 0x1111u) << RunText();
    }
  }
}

}  // namespace
