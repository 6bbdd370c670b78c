// The STM8 plug-ins of the module handler: the pass words, jumps and padding, what may be moved
// into a shared subroutine, and calls before a return turned into jumps.
#include "compiler_core/codegen/base/BeSegment.h"
#include "compiler_core/lowlevel/EbkSwitchTable.h"
#include "compiler_core/stm8/data/TaModel.h"
#include "compiler_core/stm8/data/TcType.h"
#include "compiler_core/stm8/switch/TaSwitch.h"
#include "compiler_core/stm8/switch/TaSwitchGenerators.h"
#include "compiler_core/stm8/model/TaLibfunBase.h"
#include "compiler_core/stm8/passes/TEbkCrossCallHandler.h"
#include "compiler_core/stm8/passes/TEbkHandler.h"
#include "compiler_core/stm8/passes/TEbkInstructionHandler.h"
#include "tests/compiler_core/codegen/RecordingOutput.h"
#include "tests/compiler_core/stm8/passes/TaGraphFixture.h"

#include <gtest/gtest.h>

namespace {

using F = TaInstrFactory;
using Lines = std::vector<std::string>;

// The width of the immediate tells near from far: 16 bits here for CALL and JP, printed as
// L:0x1234, and 24 bits in Far for CALLF and JPF, printed as 0x12345.
TaOp Address(int64_t address) { return TaOp::MakeInd(0, TaOp::MakeImm(16, address), false); }
TaOp Far(int64_t address) { return TaOp::MakeInd(0, TaOp::MakeImm(24, address), false); }

// A routine that reads A and moves the stack by `delta`.
class Routine final : public TaLibfun::Base {
public:
  explicit Routine(int32_t delta) : delta_(delta) {}
  std::string RoutineName() const override { return "?routine"; }
  uint32_t InlineDataBits() const override { return 0; }
  TaOp Target(bool far) const override { return TaOp::MakeInd(0, TaOp::MakeImm(far ? 24 : 16, 0x100), false); }
  // The number of bytes the routine takes off the stack: with 2 it balances one PUSHW X and its
  // call may not become a jump, with 0 it leaves the stack as it was.
  int32_t StackDelta() const override { return delta_; }
  bool UseDef(SmallBitSet& used, SmallBitSet&) const override {
    used.Insert(TaReg::kA);
    return true;
  }
  bool Apply(EctInputContext&, EctOutputContext&, const TaOp&) const override { return false; }

private:
  int32_t delta_;
};

class TEbkPlugins : public TaGraphFixture {
protected:
  // The code model is global state that several tests set to 0 or 2. Resetting it to 1 here also
  // covers a test that an ASSERT left early, so no later test inherits the wrong model.
  ~TEbkPlugins() override { TaSetCodeModel(1); }
  // Only code nodes count towards the index, because at++ runs after the null check on code; in
  // PUSH A, label, POP A index 1 is the POP. An index past the last instruction gives null.
  EbkCodeNode* CodeAt(EbkGraph& graph, size_t index) {
    size_t at = 0;
    for (EbkNode* node = graph.First(); node; node = node->Next())
      if (EbkCodeNode* code = node->AsCodeNode(); code && at++ == index) return code;
    return nullptr;
  }
};

TEST_F(TEbkPlugins, PassWordsByLevelAndGoal) {
  struct Row {
    int32_t level, goal;
    bool crossCall;
    uint32_t flags;
  };
  const std::vector<Row> rows = {{1, 1, true, 0x1381}, {2, 1, true, 0x1391},  {3, 2, true, 0x1399},
                                 {3, 0, true, 0x139F}, {3, 1, false, 0x139D}, {0, 1, true, 0x1001}};
  for (const Row& row : rows)
    EXPECT_EQ(TEbkOptimizationHandler::GraphFlags(row.level, row.goal, row.crossCall), row.flags) << row.level;
  TEbkHandler handler;
  EXPECT_EQ(EbkOptimizationHandler::Flags(), 0x139Fu);
  EbkGraph& graph = Graph([] { F::NOP(); }, 3, 2);
  // The graph is level 3, goal 2, so its word is that of the third row, 0x1399, while the static
  // flags above hold the level 3, goal 0 word 0x139F.
  handler.Optimization()->SetGraphFlags(graph);
  EXPECT_EQ(graph.OptionFlags(), 0x1399u);
}

TEST_F(TEbkPlugins, JumpsPaddingAndTheFillerOfAnEmptyGraph) {
  TEbkInstructionHandler instructions;
  EbkLabel label(0);
  label.EnsureSymbol("there", output);
  for (const auto& [model, text] : std::vector<std::pair<int32_t, std::string>>{{0, "JP L:there"}, {2, "JPF there"}}) {
    // The model has to be set before the jump is made, since it decides between JP and JPF. No
    // graph takes the instruction, so the unique_ptr owns it.
    TaSetCodeModel(model);
    std::unique_ptr<EbkInstruction> jump(instructions.MakeUncondJump(nullptr, nullptr, &label));
    EXPECT_EQ(Line(static_cast<const TaInstr&>(*jump)), text);
  }
  EbkGraph& graph = Graph([] {});
  // Padding goes in first, so it is code node 0 and the filler is code node 1.
  instructions.CreatePadding(&graph, 3);
  instructions.FillEmptyGraph(graph);
  ASSERT_NE(CodeAt(graph, 1), nullptr);
  const auto& padding = static_cast<const TaInstr&>(*CodeAt(graph, 0)->Instruction());
  EXPECT_EQ(padding.Text(), "DS8\t3\t; Padding");
  EXPECT_EQ(padding.ByteSize(), 3u);
  EXPECT_EQ(Line(static_cast<const TaInstr&>(*CodeAt(graph, 1)->Instruction())), "NOP");
}

TEST_F(TEbkPlugins, ASwitchTableNamesTheTargetsItsNodeNamesWhenWritten) {
  const BeSegment tables(".near_func.text", 1, 2, 0, 0);
  TaSwitch::SetTableSegment(&tables);
  EbkLabel five(0), seven(0), nine(0), fallback(0);
  for (auto [label, name] : std::vector<std::pair<EbkLabel*, const char*>>{
           {&five, "L5"}, {&seven, "L7"}, {&nine, "L9"}, {&fallback, "default"}})
    label->EnsureSymbol(name, output);
  // The cases 5, 6 and 7 are consecutive, so the table has three entries and none falls to the
  // default label. Cases 6 and 7 share a target, which must still give two entries.
  std::unique_ptr<TtSwitchGenerator> generator = TaSwitch::Generators::IndexSwitch16().Clone(
      std::make_unique<TtSwitchAnalyzer>(std::vector<TtSwitchAnalyzer::Case>{{5, &five}, {6, &seven}, {7, &seven}},
                                         &fallback, TcType::kUnsignedShort, 16),
      nullptr);
  EbkGraph& graph = Graph([&] { generator->GenerateCode(); });
  EbkSwitchNode* node = nullptr;
  for (EbkNode* at = graph.First(); at; at = at->Next())
    if (at->AsSwitchNode()) node = at->AsSwitchNode();
  ASSERT_NE(node, nullptr);
  // A module pass redirected the first case.
  node->ReplaceDestination(&five, &nine);
  RecordingPart part("tables", "");
  // The table is written from the node's destinations at this moment, not from the analyzer's
  // cases, so the entry for 5 reads L9 while those for 6 and 7 still read L7.
  TEbkInstructionHandler().GenerateSwitch(part, *node);
  EXPECT_EQ(part.Lines(), (Lines{"\tDC16      LWRD(L9)|2", "\tDC16      LWRD(L7)|2", "\tDC16      LWRD(L7)|2"}));
  // The segment is a local of this test, so the static setting is cleared before it goes out of
  // scope.
  TaSwitch::SetTableSegment(nullptr);
}

TEST_F(TEbkPlugins, ACallBeforeAReturnBecomesAJump) {
  const Routine keeps(0), pops(2);
  TEbkCrossCallHandler crossCall;
  struct Row {
    const char* what;
    std::function<void()> code;
    std::string first;
  };
  // A jump pushes no return address. Arguments left on the stack would then lie where the callee's
  // return expects its address, so a call turns into a jump only when it is marked as having no
  // stack parameters, or is a library call with a stack delta of 0, and a return follows directly.
  const std::vector<Row> rows = {
      {"CALL, RET", [] { F::CALL(Address(0x1234))->SetNoStackParams(true), F::RET(); }, "JP L:0x1234"},
      {"CALLF, RETF", [] { F::CALLF(Far(0x12345))->SetNoStackParams(true), F::RETF(); }, "JPF 0x12345"},
      {"CALL with stack arguments", [] { F::CALL(Address(0x1234)), F::RET(); }, "CALL L:0x1234"},
      {"CALL, NOP", [] { F::CALL(Address(0x1234))->SetNoStackParams(true), F::NOP(); }, "CALL L:0x1234"},
      {"library call", [&] { F::P_LIBCALL(keeps), F::RET(); }, "JP L:0x100"},
      {"library call popping its arguments", [&] { F::P_LIBCALL(pops), F::RET(); }, "CALL L:0x100"},
  };
  for (const Row& row : rows) {
    EbkGraph& graph = Graph(row.code);
    // Model 0 gives JP for a plain jump, yet the CALLF row still expects JPF: the jump's reach
    // follows the call it replaces.
    TaSetCodeModel(0);
    crossCall.MakeTailJumpInstruction(CodeAt(graph, 0), CodeAt(graph, 1));
    const std::string line = Line(static_cast<const TaInstr&>(*CodeAt(graph, 0)->Instruction()));
    EXPECT_EQ(line.substr(0, row.first.size()), row.first) << row.what << ": " << line;
  }
}

TEST_F(TEbkPlugins, OnlyBalancedStackMovesGoIntoASubroutine) {
  const Routine pops(2);
  struct Row {
    const char* what;
    std::function<void()> code;
    size_t asked;
    bool movable;
    int balancing;  // index of the balancing instruction, -1 for none
  };
  // Code that leaves the stack pointer changed, or reads it, would act differently inside a
  // subroutine, where the return address lies on top of the stack. A push is movable only with the
  // pop that undoes it, found in either direction and with no label between them. PUSHW X moves
  // two bytes, which the routine with delta 2 takes off again, so that call is its partner.
  const std::vector<Row> rows = {
      {"PUSH A .. POP A", [] { F::PUSH(kA), F::LD(kA, Imm8(1)), F::POP(kA); }, 0, true, 2},
      {"POP A back to its push", [] { F::PUSH(kA), F::INC(kA), F::POP(kA); }, 2, true, 0},
      {"a lone PUSH A", [] { F::PUSH(kA), F::LD(kA, Imm8(1)); }, 0, false, -1},
      {"a push with a label before its pop", [] { F::PUSH(kA), F::Label(new EbkLabel(0)), F::POP(kA); }, 0, false, -1},
      {"SUB SP,#2", [] { F::SUB(kSp, Imm8(2)); }, 0, false, -1},
      {"LDW X,SP", [] { F::LDW(kX, kSp); }, 0, false, -1},
      {"a jump", [] { F::JP(Address(0x9000)); }, 0, false, -1},
      {"plain code", [] { F::LD(kA, Imm8(1)); }, 0, true, -1},
      {"pushes a routine pops", [&] { F::PUSHW(kX), F::P_LIBCALL(pops); }, 0, true, 1},
      {"a routine that pops alone", [&] { F::P_LIBCALL(pops); }, 0, false, -1},
  };
  for (const Row& row : rows) {
    EbkGraph& graph = Graph(row.code);
    const EbkNode* balancing = nullptr;
    EXPECT_EQ(TEbkCrossCallHandler::CanMoveToSubroutine(*CodeAt(graph, row.asked), &balancing), row.movable)
        << row.what;
    EXPECT_EQ(balancing, row.balancing < 0 ? nullptr : CodeAt(graph, size_t(row.balancing))) << row.what;
  }
}

TEST_F(TEbkPlugins, IndependentInstructionsMayBeReordered) {
  EbkGraph& graph = Graph([] {
    F::LD(kA, Imm8(1));
    // MOV writes memory and leaves the condition flags alone, so it shares nothing with the load
    // of A before it, which also sets flags.
    F::MOV(TaOp::MakeInd(0, TaOp::MakeImm(16, 0x200), false), Imm8(2));
    F::INC(kA);
    F::LDW(kX, Imm16(5));
    F::LDW(kY, kX);
    F::Label(new EbkLabel(0));
  });
  using H = TEbkCrossCallHandler;
  EXPECT_FALSE(H::MayDependOn(*CodeAt(graph, 0), *CodeAt(graph, 1)));
  EXPECT_TRUE(H::MayDependOn(*CodeAt(graph, 0), *CodeAt(graph, 2))) << "both write A";
  EXPECT_TRUE(H::MayDependOn(*CodeAt(graph, 3), *CodeAt(graph, 4))) << "the second reads what the first writes";
  EXPECT_TRUE(H::MayDependOn(*CodeAt(graph, 4), *CodeAt(graph, 3))) << "the second writes what the first reads";
  EXPECT_FALSE(H::MayDependOn(*CodeAt(graph, 1), *CodeAt(graph, 4)));
  // A label can be reached from elsewhere, so nothing may be moved across it whatever registers
  // are involved.
  EXPECT_TRUE(H::MayDependOn(*CodeAt(graph, 0), *graph.Last())) << "a label node";
}

TEST_F(TEbkPlugins, ALocalCallCallsTheSharedLabel) {
  TEbkCrossCallHandler crossCall;
  EbkLabel label(0);
  label.EnsureSymbol("shared", output);
  TaSetCodeModel(0);
  // The near model set just above gives CALL, and the instruction stays outside any graph, so the
  // test owns it.
  std::unique_ptr<EbkInstruction> call(crossCall.MakeLocalCall(sink, nullptr, &label));
  EXPECT_EQ(Line(static_cast<const TaInstr&>(*call)), "CALL L:shared");
  EXPECT_EQ(crossCall.MaxJumpSize(), 6u);
  EXPECT_EQ(crossCall.MinCrossJumpCandidateSize(), 4u);
  EXPECT_EQ(crossCall.MinCrossJumpMatchSize(), 4u);
  EXPECT_NE(crossCall.Picker(nullptr), nullptr);
}

}  // namespace
