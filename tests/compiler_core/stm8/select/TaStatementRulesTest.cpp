// The statement rules of a function body run through the generated table: what each tells the
// allocator, what it emits with the registers the allocator gave, and the interrupt-state read
// on the simulator core.
#include "compiler_core/codegen/CgRootCvm.h"
#include "compiler_core/codegen/CgSelectionRecord.h"
#include "compiler_core/codegen/CgInterface.h"
#include "compiler_core/codegen/CgSwitchTable.h"
#include "compiler_core/codegen/InlineAsmStatement.h"
#include "compiler_core/codegen/inlineasm/CgInlineAsmInfo.h"
#include "compiler_core/stm8/model/TaCondition.h"
#include "compiler_core/stm8/select/TCgTable_P01.h"
#include "compiler_core/stm8/select/TaRuleRoutines.h"
#include "compiler_core/stm8/switch/TaSwitch.h"
#include "tests/compiler_core/output/generator/RecordingAssembler.h"
#include "tests/compiler_core/stm8/select/TaActionFixture.h"
#include "tests/compiler_core/stm8/select/TaRecordingRegal.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using Lines = std::vector<std::string>;

// The recorder sits behind a pointer so that Allocate can replace it, which starts each log empty
// and numbers its nodes from n1 again. Emit keeps the current recorder and only refills its
// register queue. It does not clear the sink either, so lines from successive calls add up until a
// test calls Forget().
class TaStatementRulesTest : public TaActionFixture {
protected:
  // The rule's allocation over a node whose operand (if any) is the allocator node "s".
  Lines Allocate(int32_t action, bool withOperand) {
    // Destroys the old recorder before the new one is built; the assignment alone would construct
    // the new one while the old still exists.
    regal.reset();
    regal = std::make_unique<TaRecordingRegal>();
    CgSelectionRecord child{nullptr, nullptr, regal->Operand("s")};
    CgSelectionRecord in{withOperand ? &child : nullptr, nullptr, nullptr}, out{nullptr, nullptr, nullptr};
    table.RunAllocationAction(action, &in, &out);
    // Returned by value, so a log a test holds on to survives the next Allocate, which destroys
    // this recorder.
    return regal->log;
  }
  // The rule's emission for `node` with the operand in `operand`; the registers are queued.
  void Emit(int32_t action, const CgCvm* node, const TaOp& operand, std::deque<int32_t> registers) {
    regal->registers = std::move(registers);
    // The record points at its operand rather than holding it, so this writable copy has to live
    // until RunCodeAction returns.
    TaOp held = operand;
    CgSelectionRecord child{nullptr, nullptr, &held};
    // An empty operand becomes a null child, the form a rule without operands sees; callers pass
    // {} for it.
    CgSelectionRecord in{operand.IsEmpty() ? nullptr : &child, nullptr, const_cast<CgCvm*>(node)};
    out = {nullptr, nullptr, nullptr};
    table.RunCodeAction(action, &in, &out);
    // A register left in the queue means the rule took fewer than the case lists, so the case and
    // the rule disagree about the allocation.
    EXPECT_TRUE(regal->registers.empty()) << action << " takes every register its allocation made";
  }

  std::unique_ptr<TaRecordingRegal> regal = std::make_unique<TaRecordingRegal>();
  const TCgTable_P01& table = TCgTable_P01::Instance();
  CgSelectionRecord out{nullptr, nullptr, nullptr};
};

// Each case names the register class its width is returned in: 4 for A, 7 for X, 11 for ?e0 and 12
// for ?l0. The copy n1 is defined from s and both are released. Where the value already stands in
// the result register, as in 714, no code is expected.
TEST_F(TaStatementRulesTest, ReturnedValuesGoToTheResultRegisterOfTheirWidth) {
  struct Case {
    int32_t action;
    Lines log;
    uint32_t source, result;
    Lines code;
  } cases[] = {
      {712, {"new_regvar_C01(4, 0) n1", "defines_C01(n1, s, 2)", "release_C01(s)", "release_C01(n1)"},
       TaReg::kB0 + 2, TaReg::kA, {"LD A, S:?b2"}},
      {713,
       {"add_pref_C01(s, 8, 1)", "new_regvar_C01(7, 0) n1", "defines_C01(n1, s, 2)", "release_C01(s)",
        "release_C01(n1)"},
       TaReg::kY, TaReg::kX, {"LDW X, Y"}},
      {714, {"new_regvar_C01(11, 0) n1", "defines_C01(n1, s, 4)", "release_C01(s)", "release_C01(n1)"},
       TaReg::kE0, TaReg::kE0, {}},
      {715, {"new_regvar_C01(12, 0) n1", "defines_C01(n1, s, 4)", "release_C01(s)", "release_C01(n1)"},
       TaReg::kL0 + 1, TaReg::kL0, {"MOV S:?b3, S:?b7", "MOV S:?b2, S:?b6", "MOV S:?b1, S:?b5", "MOV S:?b0, S:?b4"}},
  };
  // The four-byte case depends on this: it expects four inline MOVs, whereas the run-time shift
  // test, which does not ask for speed, expects CALL L:?mov_l0_l1 for the same move.
  Speed();
  for (const Case& c : cases) {
    EXPECT_EQ(Allocate(c.action, true), c.log) << c.action;
    Forget();
    Emit(c.action, nullptr, R(c.source), {Regal(c.result)});
    EXPECT_EQ(Emitted(), c.code) << c.action;
  }
}

TEST_F(TaStatementRulesTest, LabelsJumpsAndTheExitOfAFunction) {
  CgLabelCvm* label = static_cast<CgLabelCvm*>(Keep(maker.MakeLabel(0)));
  CgCvm* jump = Keep(maker.MakeJump(4, label, nullptr));
  CgCvm* exit = Keep(maker.MakeBareRoot(Void()));
  for (int32_t action : {643, 644, 642}) EXPECT_EQ(Allocate(action, false), Lines{}) << action;
  // From here to the final Emit nothing is forgotten, so the five emissions collect in one list
  // and their order is the order of the expected lines.
  Emit(644, jump, {}, {});
  Emit(643, label, {}, {});
  // A comparison's record holds its condition; the false form jumps on the inverse.
  for (auto* routine : {&Stm8EmitJumpIfTrue, &Stm8EmitJumpIfFalse}) {
    // Both routines get the same signed less-than: the true form gives JRSLT, the false form its
    // inverse JRSGE, each to the label of the jump node.
    CgSelectionRecord compare{nullptr, nullptr, Stm8ConditionValue(TaCondition::kSlt)};
    CgSelectionRecord in{&compare, nullptr, jump}, none{nullptr, nullptr, nullptr};
    routine(&in, &none);
  }
  Emit(642, exit, {}, {});
  const Lines lines = Emitted();
  // The test gives this label no name of its own, so the expected lines are built from whatever
  // name its symbol has.
  const std::string name = label->Label()->Symbol()->OutputName();
  EXPECT_EQ(lines, (Lines{"JP L:" + name, name + ":", "JRSLT L:" + name, "JRSGE L:" + name, "RET"}));
}

// Without statement information (inline assembly not enabled) the text goes out as written;
// with it, its references are substituted ("%%" is one "%"). The output generator sizes the
// text before the function has a segment part.
TEST_F(TaStatementRulesTest, AnInlineAssemblerStatementIsOneInstructionOfItsText) {
  // Filled in through the factory, which is handed this variable; it is null until an assembler
  // has been made.
  RecordingAssembler* assembler = nullptr;
  ClAny none;
  OgSettingsConcrete sizing{none, none, none, none};
  sizing.SetAssemblerFactory(std::make_shared<RecordingAssemblerFactory>(assembler));
  OgOutputConcrete sizer{sizing, OgCompilerObjectWriters()};
  TaOgOutput sized{sizer, nullptr};
  TaOutput::Connect(&sized);
  CgInlineAsmControl control;
  for (bool informed : {false, true}) {
    const InlineAsmStatement statement("LD A, #%%101", {}, 0, DiSourceRange());
    CgAsmCvm* node = maker.MakeAsm(&statement, maker.MakeOperator(92, nullptr, nullptr, nullptr));
    Keep(node);
    // Built in both rounds but attached only in the informed one, so the attachment is the only
    // difference between them.
    CgInlineAsmInfo info(*node, control);
    if (informed) node->SetInlineAsmInfo(&info);
    EXPECT_EQ(Allocate(2, false), Lines{});
    Emit(2, node, {}, {});
    const std::string text = informed ? "LD A, #%101" : "LD A, #%%101";
    EXPECT_EQ(Emitted(), Lines{text}) << informed;
    // The text has to reach the assembler for measuring in the same form as it is emitted, or the
    // size would belong to other text.
    ASSERT_FALSE(assembler->measured.empty());
    EXPECT_NE(assembler->measured.back().find(informed ? "#%101" : "#%%101"), std::string::npos);
    // The information is local to this round, so the node must let go of its address before the
    // round ends.
    node->SetInlineAsmInfo(nullptr);
    Forget();
  }
  // Puts the fixture's own output back before the local one goes out of scope, so that the
  // connection does not outlive its object.
  TaOutput::Connect(&model);
}

// A dispatch reads its selector in a fixed register (A or X) defined from the selector. The
// compare chains only read it, so it may stay shared with a holder of the selector's value that
// lives on; the subtracting and indexed dispatches change it, so it must be activated once the
// selector ends, which makes it interfere with every such holder (a loop counter kept in X
// would otherwise be stepped from what the dispatch left).
TEST_F(TaStatementRulesTest, SwitchesPlaceTheSelectorForTheDispatch) {
  struct Case {
    int32_t action, cls;
    bool changes;
  } cases[] = {{649, 4, false}, {650, 7, false}, {652, 4, true}, {653, 7, true}, {656, 7, true}};
  for (const Case& c : cases) {
    const Lines log = Allocate(c.action, true);
    ASSERT_GE(log.size(), 2u) << c.action;
    EXPECT_EQ(log[0], "new_regvar_C01(" + std::to_string(c.cls) + ", 0) n1") << c.action;
    EXPECT_EQ(log[1], "defines_C01(n1, s, 1)") << c.action;
    // Gives the position of a call in the log, or the log's size when it is absent. A missing
    // activation therefore compares as later than every release, which is how the `changes` check
    // below reads "not activated".
    const auto at = [&log](const char* call) { return std::find(log.begin(), log.end(), call) - log.begin(); };
    const auto selectorEnds = at("release_C01(s)"), registerEnds = at("release_C01(n1)");
    const auto activated = at("activate_C01(n1)");
    ASSERT_LT(selectorEnds, registerEnds) << c.action;
    EXPECT_EQ(activated < registerEnds, c.changes) << c.action;
    if (c.changes) {
      EXPECT_GT(activated, selectorEnds) << c.action << ": activated while the selector still lives";
    }
  }
  // The long dispatch takes its selector in ?l0 (class 12) and asks for X as a register the
  // allocator may refuse. Rule 655 makes no copy: it activates the selector s itself.
  EXPECT_EQ(Allocate(651, true),
            (Lines{"new_regvar_C01(12, 0) n1", "defines_C01(n1, s, 0)", "new_regvar_C01(7, 1) n2",
                   "defines_C01(n2, null, 0)", "release_C01(s)", "release_C01(n1)", "release_C01(n2)"}));
  EXPECT_EQ(Allocate(655, true), (Lines{"new_regvar_C01(8, 1) n1", "new_regvar_C01(17, 1) n2", "activate_C01(s)",
                                        "release_C01(s)", "release_C01(n1)", "release_C01(n2)"}));
  // The registry is one shared instance, so it is emptied before the generators are registered and
  // again at the end, leaving nothing for other tests.
  TtSwitchRegistry::Instance().Clear();
  TaSwitch::RegisterGenerators();
  // Hides the fixture's `table` in this scope; Emit is a member and still runs the generated one.
  auto* table = new CgSwitchTable;
  for (uint64_t value : {5, 7}) {
    CgLabelCvm* target = maker.MakeLabel(0);
    Keep(target)->Label()->EnsureSymbol("case" + std::to_string(value), output);
    table->AddCase(target, SsValue::FromU64(u32, value));
  }
  CgLabelCvm* fallback = maker.MakeLabel(0);
  Keep(fallback)->Label()->EnsureSymbol("default", output);
  table->SetDefault(fallback);
  CgCvm* node = Keep(maker.MakeVSwitch(Int(), Const(Int(), 3), table));
  // The dispatch needs the switch information made beforehand: emitting first must stop with this
  // message. Forget() then drops whatever was emitted before the stop, and Get with the settings
  // supplies the information for the second attempt.
  EXPECT_STOP(Emit(650, node, kY, {Regal(TaReg::kX)}), "TaSwitch::Get: supply taInfo the first time for each cvm.");
  Forget();
  ASSERT_EQ(TaSwitch::Get(*node, settings.get()).Kind(), 1) << "the terminal chose the compare chain";
  Emit(650, node, kY, {Regal(TaReg::kX)});
  EXPECT_EQ(Emitted(), (Lines{"LDW X, Y", "CPW X, #0x5", "JREQ L:case5", "CPW X, #0x7", "JREQ L:case7", "JP L:default"}))
      << "the selector is in X before the dispatch";
  TaSwitch::ForgetFunction();
  TtSwitchRegistry::Instance().Clear();
}

TEST_F(TaStatementRulesTest, IntrinsicsAreTheirInstruction) {
  const std::pair<int32_t, const char*> cases[] = {{716, "NOP"}, {717, "HALT"}, {718, "TRAP"}, {719, "WFE"},
                                                   {720, "WFI"}, {721, "RIM"},  {722, "SIM"}};
  for (const auto& [action, text] : cases) {
    Forget();
    EXPECT_EQ(Allocate(action, false), Lines{});
    Emit(action, nullptr, {}, {});
    ASSERT_EQ(sink.nodes.size(), 1u) << action;
    EXPECT_EQ(Line(sink.At(0)), text);
    EXPECT_EQ(sink.At(0).IsVolatile(), action == 716) << "only the no-operation stays where it is written";
  }
}

// The mask 0x28 is bits 5 and 3, so a CC of 0x2A reads as 0x28 and 0xD7 as 0. CC reaches A over
// the stack, which must be level again afterwards. n2 is not released in the log because it is the
// rule's result.
TEST_F(TaStatementRulesTest, TheInterruptStateIsTheTwoMaskBitsOfCc) {
  EXPECT_EQ(Allocate(723, false), (Lines{"new_regvar_C01(4, 1) n1", "new_regvar_C01(0, 0) n2",
                                         "defines_C01(n2, n1, 2)", "release_C01(n1)"}));
  Emit(723, nullptr, {}, {Regal(TaReg::kA), Regal(TaReg::kB0 + 5)});
  EXPECT_EQ(Emitted(), (Lines{"PUSH CC", "POP A", "AND A, #0x28", "LD S:?b5, A"}));
  EXPECT_EQ(settings->Stack().Total(), 0);
  const std::string text = RunText();
  for (uint32_t cc : {0x00u, 0x28u, 0x20u, 0x08u, 0xFFu, 0xD7u, 0x2Au}) {
    TaProbeMachine start;
    start.registers = {{"CC", cc}};
    const TaProbeOutcome run = TaProbeRun(text, start);
    ASSERT_EQ(run.error, "") << text;
    EXPECT_EQ(run.Byte(5), cc & 0x28) << std::hex << cc;
  }
}

// An intrinsic's argument chain as the rules see it: the last link's operand, and the one
// linked below it (or none).
struct IntrinsicChain {
  // The links point at records inside the same object, so a chain must stay where it was built: a
  // copy would still point into the original.
  IntrinsicChain(void* last, void* below) : lastRecord{nullptr, nullptr, last}, belowRecord{nullptr, nullptr, below} {
    inner.second = below ? &belowRecord : nullptr;
    outer.first = below ? &inner : nullptr;
    outer.second = &lastRecord;
  }
  CgSelectionRecord lastRecord, belowRecord;
  CgSelectionRecord inner{nullptr, nullptr, nullptr}, outer{nullptr, nullptr, nullptr};
};

TEST_F(TaStatementRulesTest, TheInterruptStateWrittenKeepsEveryOtherBitOfCc) {
  // Allocate() would hand the operand over directly, but this rule looks for it through the
  // argument chain, so the records are built by hand.
  IntrinsicChain allocation(regal->Operand("s"), nullptr);
  CgSelectionRecord in{&allocation.outer, nullptr, nullptr}, result{nullptr, nullptr, nullptr};
  table.RunAllocationAction(724, &in, &result);
  EXPECT_EQ(regal->log, (Lines{"new_regvar_C01(6, 1) n1", "defines_C01(n1, null, 0)", "release_C01(s)",
                               "release_C01(n1)"}));
  TaOp a = R(TaReg::kA);
  IntrinsicChain emission(&a, nullptr);
  CgSelectionRecord code{&emission.outer, nullptr, nullptr};
  regal->registers = {Regal(TaReg::kB0 + 5)};
  table.RunCodeAction(724, &code, &result);
  // The new bits are masked into ?b5 while the old CC waits on the stack; then A takes the old CC,
  // loses bits 5 and 3 (-0x29 is 0xD7 as a byte) and gains the new ones. With CC 0x08 and A 0x20:
  // ?b5 is 0x20, the old CC masks to 0, and CC becomes 0x20.
  EXPECT_EQ(Emitted(), (Lines{"PUSH CC", "AND A, #0x28", "LD S:?b5, A", "POP A", "AND A, #-0x29", "OR A, S:?b5",
                              "PUSH A", "POP CC"}));
  EXPECT_EQ(settings->Stack().Total(), 0);
  const std::string text = RunText();
  for (uint32_t cc : {0x00u, 0x28u, 0x20u, 0x08u, 0xD7u, 0xFFu})
    for (uint32_t value : {0x00u, 0x20u, 0x08u, 0x28u, 0xD7u, 0xFFu}) {
      TaProbeMachine start;
      start.registers = {{"CC", cc}, {"A", value}};
      const TaProbeOutcome run = TaProbeRun(text, start);
      ASSERT_EQ(run.error, "") << text;
      // Bit 6 of CC does not exist.
      EXPECT_EQ(run.cc & 0xBFu, (cc & 0x97u) | (value & 0x28u)) << std::hex << cc << " " << value;
    }
}

// The byte starts as 0x5A, binary 01011010. Toggling bit 6 gives 0x1A, clearing bit 1 gives 0x58
// and setting bit 7 gives 0xDA. Clearing bit 0 and setting bit 3 find the bit already so and must
// leave 0x5A.
TEST_F(TaStatementRulesTest, BitIntrinsicsChangeOneBitOfTheByteAtTheirAddress) {
  struct Case {
    int32_t action;
    uint32_t bit;
    std::string line;
    uint8_t after;  // of 0x5A
  } cases[] = {
      {725, 0, "BCPL L:0x140, #0x0", 0x5B}, {725, 6, "BCPL L:0x140, #0x6", 0x1A}, {726, 1, "BRES L:0x140, #0x1", 0x58},
      {726, 0, "BRES L:0x140, #0x0", 0x5A}, {727, 7, "BSET L:0x140, #0x7", 0xDA}, {727, 3, "BSET L:0x140, #0x3", 0x5A},
  };
  for (const Case& c : cases) {
    Forget();
    TaOp address = TaOp::MakeImm(8, 0x140), bit = TaOp::MakeImm(8, c.bit);
    // The address is the last link's operand and the bit number the one below it; swapped, the bit
    // would be taken for the address.
    IntrinsicChain chain(&address, &bit);
    CgSelectionRecord in{&chain.outer, nullptr, nullptr}, result{nullptr, nullptr, nullptr};
    table.RunCodeAction(c.action, &in, &result);
    ASSERT_EQ(Emitted(), (Lines{c.line})) << c.action;
    TaProbeMachine start;
    start.memory[0x140] = 0x5A;
    const TaProbeOutcome run = TaProbeRun(RunText(), start);
    ASSERT_EQ(run.error, "") << RunText();
    EXPECT_EQ(run.Byte(0x140), c.after) << c.line;
  }
}

}  // namespace
