// Loads into registers through the generated table: constants and immediates, bytes and words
// from static addresses and through pointer registers, and from the frame near and far from SP
// (run on the simulator core: the value arrives and X keeps its own).
#include "compiler_core/codegen/CgSelectionRecord.h"
#include "compiler_core/stm8/select/TCgTable_P01.h"
#include "compiler_core/stm8/select/TaAction.h"
#include "tests/compiler_core/stm8/select/TaActionFixture.h"
#include "tests/compiler_core/stm8/select/TaRecordingRegal.h"

#include <gtest/gtest.h>

namespace {

using Lines = std::vector<std::string>;

// Drives numbered actions of the generated table by hand, without a rewriter or a real allocator,
// and checks how loads behave. Allocate runs an action's allocation half and returns the calls a
// recording allocator logged. Emit and Derive run the code half, taking registers from a queue
// filled beforehand and returning the operand that holds the result. The tests compare the emitted
// lines with expected text, and the frame and 8-bit pointer tests also run them on the simulator
// core. The recorder is shared state: Allocate replaces it, so a register queue must be filled
// after that call.
class TaLoadRulesTest : public TaActionFixture {
protected:
  Lines Allocate(int32_t action) {
    // Resetting first destroys the old recorder before the next is built; assignment alone would
    // have both alive for a moment. A new one starts with its own log, so numbering begins at n1
    // again for each action.
    regal.reset();
    regal = std::make_unique<TaRecordingRegal>();
    CgSelectionRecord child{nullptr, nullptr, regal->Operand("s")};
    CgSelectionRecord in{&child, nullptr, nullptr}, out{nullptr, nullptr, nullptr};
    table.RunAllocationAction(action, &in, &out);
    return regal->log;
  }
  // The emission of `action` for the load node with its operand, the result in `result`.
  TaOp Emit(int32_t action, const CgCvm* node, const TaOp& operand, uint32_t result) {
    regal->registers = {Regal(result)};
    // The record holds a pointer to a mutable operand, so the const argument is copied into a
    // local that outlives the action.
    TaOp held = operand;
    CgSelectionRecord child{nullptr, nullptr, &held};
    CgSelectionRecord in{&child, nullptr, const_cast<CgCvm*>(node)}, out{nullptr, nullptr, nullptr};
    table.RunCodeAction(action, &in, &out);
    // The action must use up the queued register; one left over means it never asked for its
    // result.
    EXPECT_TRUE(regal->registers.empty());
    return out.value ? *static_cast<TaOp*>(out.value) : TaOp();
  }
  // A constant leaf derived through `actions` as the rewriter derives it: each step's output
  // record, after its value propagation, is the next step's input.
  TaOp Derive(std::vector<int32_t> actions, CgCvm* leaf, uint32_t result) {
    // One register serves the whole chain: the leaf and lift steps work on constants, and the load
    // takes it.
    regal->registers = {Regal(result)};
    // Sized up front, one more than the steps, because each step's input is the previous step's
    // output. With {46, 3, 196} there are four records: the leaf, then one output for each action.
    std::vector<CgSelectionRecord> records(actions.size() + 1, CgSelectionRecord{nullptr, nullptr, nullptr});
    records[0].value = leaf;
    for (size_t step = 0; step < actions.size(); ++step) {
      table.RunCodeAction(actions[step], &records[step], &records[step + 1]);
      table.RunChainAction(actions[step], &records[step], &records[step + 1]);
    }
    EXPECT_TRUE(regal->registers.empty());
    // A chain that yields no value gives a default operand, so the caller's comparison fails
    // instead of dereferencing null.
    return records.back().value ? *static_cast<TaOp*>(records.back().value) : TaOp();
  }
  // A load node of the type from a 16-bit pointer.
  CgCvm* Load(PaType* type) {
    PaType* pointer = PointerInto(5);
    return Keep(maker.MakeLoad(type, Const(pointer, 0x40), pointer, CgAccessRef()));
  }

  // Built with the fixture because Emit and Derive fill its queue even in tests that never call
  // Allocate.
  std::unique_ptr<TaRecordingRegal> regal = std::make_unique<TaRecordingRegal>();
  const TCgTable_P01& table = TCgTable_P01::Instance();
};

TEST_F(TaLoadRulesTest, ConstantsAndImmediatesLoadIntoTheirClass) {
  EXPECT_EQ(Allocate(194), (Lines{"new_regvar_C01(0, 1) n1", "add_pref_C01(n1, 4, 1)", "release_C01(s)"}));
  EXPECT_EQ(Allocate(196), (Lines{"new_regvar_C01(4, 1) n1", "release_C01(s)"}));
  EXPECT_EQ(Allocate(210),
            (Lines{"new_regvar_C01(1, 1) n1", "add_pref_C01(n1, 9, 3)", "add_pref_C01(n1, 7, 1)", "release_C01(s)"}));
  EXPECT_EQ(Allocate(211), (Lines{"new_regvar_C01(9, 1) n1", "add_pref_C01(n1, 7, 2)", "release_C01(s)"}));
  EXPECT_EQ(Allocate(212), (Lines{"new_regvar_C01(9, 1) n1", "add_pref_C01(n1, 7, 1)", "release_C01(s)"}));
  // The load is a chain rule over the constant's leaf rule (and over the lift to an immediate).
  struct Case {
    // In order from the leaf rule to the load, so the last entry is the load under test and labels
    // a failure.
    std::vector<int32_t> actions;
    bool word;
    uint64_t value;
    uint32_t result;
    Lines code;
  } cases[] = {
      {{50, 194}, false, 0, TaReg::kB0 + 3, {"CLR S:?b3"}},
      {{46, 195}, false, 0x12, TaReg::kA, {"LD A, #0x12"}},
      {{46, 3, 196}, false, 0x7F, TaReg::kA, {"LD A, #0x7f"}},
      {{51, 210}, true, 0, TaReg::kY, {"CLRW Y"}},
      {{47, 211}, true, 0x1234, TaReg::kX, {"LDW X, #0x1234"}},
      {{47, 4, 212}, true, 0x4000, TaReg::kY, {"LDW Y, #0x4000"}},
  };
  for (const Case& c : cases) {
    Forget();
    CgCvm* leaf = Keep(Const(c.word ? Int() : Char(), c.value));
    EXPECT_EQ(Derive(c.actions, leaf, c.result), R(c.result)) << c.actions.back();
    EXPECT_EQ(Emitted(), c.code) << c.actions.back();
  }
}

TEST_F(TaLoadRulesTest, BytesAndWordsFromAddressesAndThroughPointers) {
  EXPECT_EQ(Allocate(204),
            (Lines{"add_pref_C01(s, 9, 2)", "add_pref_C01(s, 7, 1)", "new_regvar_C01(4, 1) n1", "release_C01(s)"}));
  // The word's register is written once the pointer has ended here: it may be the pointer's.
  EXPECT_EQ(Allocate(219), (Lines{"new_regvar_C01(9, 0) n1", "add_pref_C01(s, 9, 2)", "add_pref_C01(s, 7, 1)",
                                  "add_pref_C01(n1, 7, 1)", "release_C01(s)", "defines_C01(n1, null, 0)"}));
  // The last two cases differ only in the result. With pointer and result both in X, one LDW reads
  // through X and overwrites it; with the result in Y, the pointer is copied to Y first, which
  // then serves as its own index, leaving X alone.
  struct Case {
    int32_t action;
    TaOp operand;
    uint32_t result;
    Lines code;
  } cases[] = {
      {197, TaOp::MakeImm(8, 0x40), TaReg::kA, {"LD A, S:0x40"}},
      {198, TaOp::MakeImm(16, 0x4000), TaReg::kA, {"LD A, L:0x4000"}},
      {204, R(TaReg::kY), TaReg::kA, {"LD A, (Y)"}},
      {213, TaOp::MakeImm(8, 0x40), TaReg::kY, {"LDW Y, S:0x40"}},
      {214, TaOp::MakeImm(16, 0x4000), TaReg::kX, {"LDW X, L:0x4000"}},
      {219, R(TaReg::kX), TaReg::kX, {"LDW X, (X)"}},
      {219, R(TaReg::kX), TaReg::kY, {"LDW Y, X", "LDW Y, (Y)"}},
  };
  for (const Case& c : cases) {
    Forget();
    // The node's type has to match the width of the result: a byte for A, a word for X or Y.
    Emit(c.action, Load(c.result == TaReg::kA ? Char() : Int()), c.operand, c.result);
    EXPECT_EQ(Emitted(), c.code) << c.action;
  }
}

// The frame holds 0x5A at frame offset `offset` (SP + 1 + offset at the load, nothing pushed).
TEST_F(TaLoadRulesTest, FrameLoadsBeyondAByteGoThroughAnIndexRegisterLoadedFromSp) {
  // The SP form takes offset + 1 as a one-byte displacement: 10 gives 0xb. At 254 the sum is 0xff,
  // and the word load already goes through an index register. For 300 it is 301, or 0x12d; when A
  // is loaded, PUSHW X has lowered SP by 2 before SP is copied, so the displacement becomes 303,
  // or 0x12f.
  struct Case {
    int32_t action;
    int64_t offset;
    uint32_t result;
    Lines code;
  } cases[] = {
      {202, 10, TaReg::kA, {"LD A, (0xb,SP)"}},
      {202, 300, TaReg::kA, {"PUSHW X", "LDW X, SP", "LD A, (L:0x12f,X)", "POPW X"}},
      {217, 10, TaReg::kY, {"LDW Y, (0xb,SP)"}},
      {217, 254, TaReg::kX, {"LDW X, SP", "LDW X, (L:0xff,X)"}},
      {217, 300, TaReg::kY, {"LDW Y, SP", "LDW Y, (L:0x12d,Y)"}},
  };
  for (const Case& c : cases) {
    Forget();
    Emit(c.action, Load(c.result == TaReg::kA ? Char() : Int()), Frame(c.offset), c.result);
    EXPECT_EQ(Emitted(), c.code) << c.action << " at " << c.offset;
    // The stack model must balance too: a PUSHW counted without its POPW would shift later frame
    // offsets.
    EXPECT_EQ(settings->Stack().Total(), 0);
    TaProbeMachine start;
    start.registers = {{"SP", 0x1000}, {"X", 0x1234}, {"Y", 0x4321}, {"A", 0x11}};
    // SP points at the free byte below the last one pushed, hence the 1: offset 10 is at 0x100B.
    const uint32_t address = 0x1000 + 1 + uint32_t(c.offset);
    start.memory[address] = 0x5A;
    // Words are big-endian, so 0x5A followed by 0xA5 reads as 0x5AA5, while a byte load sees just
    // 0x5A.
    start.memory[address + 1] = 0xA5;
    const TaProbeOutcome run = TaProbeRun(RunText(), start);
    ASSERT_EQ(run.error, "") << RunText();
    const uint32_t expected = c.result == TaReg::kA ? 0x5A : 0x5AA5;
    EXPECT_EQ(c.result == TaReg::kA ? run.a : c.result == TaReg::kX ? run.x : run.y, expected) << RunText();
    // X may change only when it is the result. Loading A must restore it, and loading Y uses Y as
    // the index.
    if (c.result != TaReg::kX) {
      EXPECT_EQ(run.x, 0x1234u) << "X keeps its value";
    }
    EXPECT_EQ(run.sp, 0x1000u);
  }
}

// A tiny pointer in A: the byte comes back into A itself; X is saved when the allocator left it out.
TEST_F(TaLoadRulesTest, ALoadThroughAnEightBitPointerInAUsesAWidenedIndex) {
  EXPECT_EQ(Allocate(203), (Lines{"new_regvar_value_C01(7, 1, 2) n1", "activate_C01(s)", "release_C01(n1)"}));
  struct Case {
    int32_t action;
    int32_t given;
    Lines code;
    uint32_t result;
  } cases[] = {
      {203, Regal(TaReg::kX), {"CLRW X", "LD XL, A", "LD A, (X)"}, TaReg::kA},
      {203, -1, {"PUSHW X", "CLRW X", "LD XL, A", "LD A, (X)", "POPW X"}, TaReg::kA},
      {218, Regal(TaReg::kY), {"CLRW Y", "LD YL, A", "LDW Y, (Y)"}, TaReg::kY},
  };
  for (const Case& c : cases) {
    Forget();
    // A negative entry stands for a register the allocator did not supply; the action then borrows
    // X between PUSHW and POPW.
    regal->registers = {c.given};
    TaOp pointer = kA;
    CgSelectionRecord child{nullptr, nullptr, &pointer};
    CgSelectionRecord in{&child, nullptr, Load(c.action == 203 ? Char() : Int())}, out{nullptr, nullptr, nullptr};
    table.RunCodeAction(c.action, &in, &out);
    ASSERT_NE(out.value, nullptr);
    EXPECT_EQ(*static_cast<TaOp*>(out.value), R(c.result));
    EXPECT_EQ(Emitted(), c.code) << c.action;
    TaProbeMachine start;
    // X and Y start with non-zero high bytes to prove the widening: without CLRW X, LD XL, A would
    // leave 0x1242 and the load would miss the byte at 0x42.
    start.registers = {{"A", 0x42}, {"X", 0x1234}, {"Y", 0x4321}, {"SP", 0x1000}};
    start.memory = {{0x42, 0x5A}, {0x43, 0xA5}};
    const TaProbeOutcome run = TaProbeRun(RunText(), start);
    ASSERT_EQ(run.error, "") << RunText();
    if (c.action == 203) {
      EXPECT_EQ(run.a, 0x5Au);
      // With X granted as the index its old value may be lost, so it is checked only when X was
      // borrowed.
      if (c.given < 0) {
        EXPECT_EQ(run.x, 0x1234u) << "X keeps its value";
      }
    } else {
      EXPECT_EQ(run.y, 0x5AA5u);
    }
    EXPECT_EQ(run.sp, 0x1000u);
  }
}

TEST_F(TaLoadRulesTest, SumsOfImmediatesFoldIntoOne) {
  CgCvm* sum = Op(57, Char(), Const(Char(), 1), Const(Char(), 2));
  // Folding happens at compile time, so no register is offered.
  regal->registers.clear();
  TaOp a = TaOp::MakeImm(8, 0x40), b = TaOp::MakeImm(8, 3);
  CgSelectionRecord first{nullptr, nullptr, &a}, second{nullptr, nullptr, &b};
  CgSelectionRecord in{&first, &second, sum}, out{nullptr, nullptr, nullptr};
  table.RunCodeAction(107, &in, &out);
  ASSERT_NE(out.value, nullptr);
  // The result comes from the operands in the child records, 0x40 + 3, and not from the node's own
  // constants 1 and 2.
  EXPECT_EQ(*static_cast<TaOp*>(out.value), TaOp::MakeImm(8, 0x43));
  // An 8-bit and a 16-bit immediate do not fold together, even for a supported operation.
  EXPECT_STOP(TaAction::FoldBinary(*Op(14, Int(), Const(Int(), 1), Const(Int(), 2)), a, TaOp::MakeImm(16, 1)),
              "TaAction::FoldBinary: Bad sizes");
  // Here both immediates are 8 bits wide, so the size check passes and the stop comes from the
  // node's operation.
  EXPECT_STOP(TaAction::FoldBinary(*Op(16, Int(), Const(Int(), 1), Const(Int(), 2)), a, b),
              "TaAction::FoldBinary: Unimplemented flag");
}

}  // namespace
