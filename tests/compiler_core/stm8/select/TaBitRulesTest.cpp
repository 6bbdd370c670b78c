// Branches on one bit of a memory byte: the grammar takes a jump on (byte AND mask) compared with
// zero as one bit test, which runs on the simulator core as the C condition says for every bit,
// both comparisons and both jump senses; a mask of more or fewer than one bit stops.
#include "compiler_core/codegen/CgSelectionRecord.h"
#include "compiler_core/stm8/emit/TaInstrFactory.h"
#include "compiler_core/stm8/select/TCgTable_P01.h"
#include "compiler_core/stm8/select/TaAction.h"
#include "tests/compiler_core/stm8/select/TaActionFixture.h"
#include "tests/compiler_core/stm8/select/TaRecordingRegal.h"

#include <gtest/gtest.h>

namespace {

namespace t = Stm8Terminals;
namespace g = Stm8Goals;
using Lines = std::vector<std::string>;

// Walks a bit test through the table's three stages: the states and rule of the grammar, the
// allocation action, then the code action, whose output is compared as text and run on the
// simulator core. Build makes both the node tree and the selection records over it, and Emit hands
// the jump's record to the table. Action 647 goes with jump kind 7, taken when the comparison is
// true, and 648 with kind 8, taken when it is false. Comparison kind 37 holds when the masked bit
// is clear, 38 when it is set.
class TaBitRulesTest : public TaActionFixture {
protected:
  // The records of jump(compare(AND(read(address), mask), 0)) as the reduction hands them over.
  struct Tree {
    TaOp address = TaOp::MakeImm(16, 0x40), mask, zero = TaOp::MakeImm(8, 0);
    // The leaf records point at the operands of this same Tree, and Build links the inner records
    // by address too. A copied Tree would still refer to the one it came from, so it is passed by
    // reference and must outlive the action that reads it.
    CgSelectionRecord addressRecord{nullptr, nullptr, &address}, maskRecord{nullptr, nullptr, &mask},
        zeroRecord{nullptr, nullptr, &zero}, read, masked, compare, jump;
  };
  void Build(Tree& tree, int32_t jumpKind, int32_t compareKind, uint32_t mask) {
    PaType* pointer = PointerInto(5);
    // The jump owns the tree below it.
    CgCvm* read = maker.MakeLoad(Char(), Const(pointer, 0x40), pointer, CgAccessRef());
    CgCvm* masked = maker.MakeOperator(28, Char(), read, Const(Char(), mask));
    CgCvm* compare = maker.MakeOperator(compareKind, Int(), masked, Const(Char(), 0));
    CgCvm* jump = Keep(maker.MakeJump(jumpKind, taken, compare));
    // The mask record already holds this operand's address, so setting the operand here is enough.
    // It must agree with the mask constant in the node tree.
    tree.mask = TaOp::MakeImm(8, mask);
    tree.read = {&tree.addressRecord, nullptr, read};
    tree.masked = {&tree.read, &tree.maskRecord, masked};
    tree.compare = {&tree.masked, &tree.zeroRecord, compare};
    tree.jump = {&tree.compare, nullptr, jump};
  }
  Lines Emit(int32_t action, int32_t compareKind, uint32_t mask) {
    Forget();
    Tree tree;
    Build(tree, action == 647 ? 7 : 8, compareKind, mask);
    CgSelectionRecord out{nullptr, nullptr, nullptr};
    table.RunCodeAction(action, &tree.jump, &out);
    return Emitted();
  }

  // Kept by the fixture in its own right, since every jump built in a test targets this one label.
  // The symbol gives the branch text its name.
  CgLabelCvm* taken = [this] {
    auto* label = static_cast<CgLabelCvm*>(Keep(maker.MakeLabel(0)));
    label->Label()->EnsureSymbol("taken", output);
    return label;
  }();
  TaRecordingRegal regal;
  const TCgTable_P01& table = TCgTable_P01::Instance();
};

TEST_F(TaBitRulesTest, TheGrammarTakesABitTestOfAByteAtAConstantAddress) {
  for (int32_t address : {t::SADDR16, t::SADDR8})
    for (int32_t mask : {t::K8_1, t::K8_BIT, t::K8_16}) {
      // States are built from the leaves up, as a reduction would: address, load, AND with the
      // mask, comparison with zero, then the jump.
      const int32_t read = table.Transition1(t::LD8, table.Transition0(address));
      const int32_t masked = table.Transition2(t::AND8, read, table.Transition0(mask));
      const int32_t compare = table.Transition2(t::EQ8, masked, table.Transition0(t::K8_0));
      for (auto [jump, action] : {std::pair{t::JTRUE, 647}, std::pair{t::JFALSE, 648}}) {
        int32_t first = -1, second = -1;
        const int32_t derivation = table.Rule(table.Transition1(jump, compare), g::stmt, first, second);
        ASSERT_GE(derivation, 0) << address << " " << mask;
        EXPECT_EQ(table.RuleAction(derivation), action);
        // The jump's operand must be derived as a bit test, not as a condition that some other
        // rule could also supply.
        EXPECT_EQ(first, g::bittest);
      }
    }
  // A mask of several bits is no bit test: the jump takes the condition of a byte operation.
  const int32_t read = table.Transition1(t::LD8, table.Transition0(t::SADDR16));
  const int32_t masked = table.Transition2(t::AND8, read, table.Transition0(t::K8));
  const int32_t compare = table.Transition2(t::EQ8, masked, table.Transition0(t::K8_0));
  int32_t first = -1, second = -1;
  const int32_t derivation = table.Rule(table.Transition1(t::JTRUE, compare), g::stmt, first, second);
  ASSERT_GE(derivation, 0);
  EXPECT_NE(table.RuleAction(derivation), 647);
}

TEST_F(TaBitRulesTest, OnlyTheOperandsOfTheTestAreReleased) {
  Tree tree;
  Build(tree, 7, 37, 4);
  // The tests' immediates give way to named operands, so the log shows which are released and in
  // what order. Nothing is activated and no register is made.
  tree.addressRecord.value = regal.Operand("address");
  tree.maskRecord.value = regal.Operand("mask");
  tree.zeroRecord.value = regal.Operand("zero");
  CgSelectionRecord out{nullptr, nullptr, nullptr};
  table.RunAllocationAction(648, &tree.jump, &out);
  EXPECT_EQ(regal.log, (Lines{"release_C01(address)", "release_C01(mask)", "release_C01(zero)"}));
}

TEST_F(TaBitRulesTest, TheBranchIsTakenExactlyWhenTheConditionHolds) {
  EXPECT_EQ(Emit(647, 38, 0x20), (Lines{"BTJT L:0x40, #0x5, L:taken"}));
  EXPECT_EQ(Emit(647, 37, 0x01), (Lines{"BTJF L:0x40, #0x0, L:taken"}));
  // Jump-if-false on "equals zero" is a jump when the bit is set, hence BTJT; mask 0x80 is bit 7.
  EXPECT_EQ(Emit(648, 37, 0x80), (Lines{"BTJT L:0x40, #0x7, L:taken"}));
  for (int32_t action : {647, 648})
    for (int32_t kind : {37, 38})
      for (uint32_t bit = 0; bit < 8; ++bit) {
        Emit(action, kind, 1u << bit);
        // This and the label must follow Emit, which starts the code afresh. The byte at address
        // 15 then stays 0 if the branch is taken and becomes 1 if it falls through.
        TaInstrFactory::INC(R(TaReg::kB0 + 15));  // skipped when the branch is taken
        TaAction::EmitLabel(*taken);
        const TaProbeProgram program(RunText());
        ASSERT_EQ(program.Error(), "") << RunText();
        for (uint32_t byte = 0; byte < 256; ++byte) {
          TaProbeMachine start;
          start.memory = {{15, 0}, {0x40, uint8_t(byte)}};
          const TaProbeOutcome run = program.Run(start);
          ASSERT_EQ(run.error, "") << RunText();
          // With byte 0x20, bit 5 and kind 37 the bit is set, so the condition fails: 647 falls
          // through and leaves 1, while 648 branches and leaves 0.
          const bool holds = ((byte >> bit & 1) == 0) == (kind == 37);
          ASSERT_EQ(run.Byte(15) == 0, holds == (action == 647)) << action << " " << kind << " " << byte << "\n"
                                                                 << RunText();
        }
      }
}

TEST_F(TaBitRulesTest, HugeFunctionsBranchFar) {
  TaFunctionTraits huge;
  huge.huge = true;
  // The traits have to be set before the code is emitted; the same tests then come out as the far
  // forms BTJTF and BTJFF.
  Function(huge);
  EXPECT_EQ(Emit(647, 38, 0x02), (Lines{"BTJTF L:0x40, #0x1, taken"}));
  EXPECT_EQ(Emit(648, 38, 0x02), (Lines{"BTJFF L:0x40, #0x1, taken"}));
}

TEST_F(TaBitRulesTest, AMaskOfMoreOrFewerThanOneBitStops) {
  // 3 has two bits set and 0 has none, so neither yields a bit number; each action stops with its
  // own message.
  EXPECT_STOP(Emit(647, 38, 3), "action0880: not a power of two");
  EXPECT_STOP(Emit(648, 37, 0), "action0881: not a power of two");
}

}  // namespace
