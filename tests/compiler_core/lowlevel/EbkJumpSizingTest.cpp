// Branch sizing inside a graph and hoisting: spans start short and grow until every branch
// reaches, a backward branch seeing the growth before it at once and a forward one an
// iteration later; hoisting moves what both successors of a conditional branch begin with
// in front of it, as far as the labels, the branches and the target allow.
#include "tests/compiler_core/lowlevel/ModuleFixture.h"

#include "compiler_core/util/GePhaseTimer.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class EbkJumpSizingTest : public ModuleFixture {
protected:
  EbkJumpSizingTest() : ModuleFixture(0x039F) {}
  void Bytes(EbkGraph& graph, int count) {
    for (int i = 0; i < count; ++i) Emit(graph, "NOP");
  }
  uint64_t Layouts() const { return EbkGraph::Counts().layouts; }
  uint64_t Flows() const { return EbkGraph::Counts().flowBuilds; }
  EbkCrossCallHandler& Sizing() { return *handler->CrossCall(); }
};

// A branch whose reach is its only span: it cannot grow.
class ShortOnly final : public TestJump {
public:
  using TestJump::TestJump;
  EbkInstruction* Clone() const override { return new ShortOnly(label_); }
  uint32_t ByteSize() const override { return 2; }
  uint32_t ShortestSpan() const override { return 2; }
  uint32_t NextSpan(uint32_t span) const override { return span; }
  uint32_t LongestSpan() const override { return 2; }
  bool IsOutOfRange(int32_t distance, uint32_t) const override { return distance > 127 || distance < -126; }
};

TEST_F(EbkJumpSizingTest, AGraphWithoutBranchesIsLaidOutOnce) {
  EbkGraph& f = Function("f");
  Emit(f, "LD A, #1");
  Emit(f, "RET");
  Done();
  f.ClearCaches();
  const uint64_t flows = Flows(), layouts = Layouts();
  Sizing().CalcRealJumps(f);
  EXPECT_EQ(Flows() - flows, 1u);
  EXPECT_EQ(Layouts() - layouts, 1u) << "one iteration, which grew nothing";
}

TEST_F(EbkJumpSizingTest, SpansStartShortAndABranchToTheNextInstructionStaysSo) {
  EbkGraph& f = Function("f");
  EbkCodeNode* next = Emit(f, "JP there");
  Place(f, "there");
  EbkCodeNode* near = Emit(f, "JRNE there");
  Emit(f, "RET");
  Done();
  Sizing().CalcRealJumps(f);
  EXPECT_EQ(next->Size(), 2u) << "made long, sized short";
  EXPECT_EQ(near->Size(), 2u);
  EXPECT_TRUE(f.PositionsValid());
}

// The forward branch at 0 grows from 2 to 5; the backward branch at 126 then reaches 129 bytes
// back, out of its short range, and grows in the same iteration.
TEST_F(EbkJumpSizingTest, ABackwardBranchSeesTheGrowthBeforeItInTheSameIteration) {
  EbkGraph& f = Function("f");
  Place(f, "back");
  EbkCodeNode* forward = Emit(f, "JREQ far");
  Bytes(f, 124);
  EbkCodeNode* backward = Emit(f, "JRA back");
  Bytes(f, 130);
  Place(f, "far");
  Emit(f, "RET");
  Done();
  const uint64_t layouts = Layouts();
  Sizing().CalcRealJumps(f);
  EXPECT_EQ(forward->Size(), 5u);
  EXPECT_EQ(backward->Size(), 3u);
  EXPECT_EQ(Layouts() - layouts, 2u) << "the flow's, and one after the one iteration that grew both";
}

// The backward branch at 129 grows from 2 to 3; the forward branch at 4 reached 127 bytes on
// and now reaches 128: it grows in the next iteration.
TEST_F(EbkJumpSizingTest, AForwardBranchSeesTheGrowthAfterItInTheNextIteration) {
  EbkGraph& f = Function("f");
  Place(f, "back");
  Bytes(f, 4);
  EbkCodeNode* forward = Emit(f, "JREQ on");
  Bytes(f, 123);
  EbkCodeNode* backward = Emit(f, "JRA back");
  Bytes(f, 2);
  Place(f, "on");
  Emit(f, "RET");
  Done();
  const uint64_t layouts = Layouts();
  Sizing().CalcRealJumps(f);
  EXPECT_EQ(backward->Size(), 3u);
  EXPECT_EQ(forward->Size(), 5u);
  EXPECT_EQ(Layouts() - layouts, 3u) << "the flow's, and one after each of two iterations that grew";
}

TEST_F(EbkJumpSizingTest, ABranchOutOfRangeAtItsLongestSpanStops) {
  EbkGraph& f = Function("f");
  f.EmitInstruction(new ShortOnly(Label("far")));
  Bytes(f, 128);
  Place(f, "far");
  Emit(f, "RET");
  Done();
  EXPECT_THAT(StopReport([&] { Sizing().CalcRealJumps(f); }),
              HasSubstr(At("EbkCrossCallHandler::CalcRealJumps", "Jump size optimization will not terminate!")));
  EbkCodeNode* node = f.First()->AsCodeNode();
  EXPECT_EQ(node->JumpSize(*Nodes(f)[100]), 2u) << "a node in reach";
  EXPECT_THAT(StopReport([&] { node->SetNextSpan(false); }),
              HasSubstr(At("EbkCodeNode::SetNextSpan", "Jump size optimization will not terminate!")));
}

class HoistingTest : public ModuleFixture {
protected:
  // A conditional branch whose successors are `fallThrough` and the label "<graph>_other" with
  // `taken`.
  EbkCodeNode* Branch(EbkGraph& graph, const std::vector<std::string>& fallThrough,
                      const std::vector<std::string>& taken) {
    const std::string other = graph.Name() + "_other";
    EbkCodeNode* branch = Emit(graph, "JREQ " + other);
    for (const std::string& text : fallThrough) Emit(graph, text);
    Emit(graph, "RET");
    Place(graph, other);
    for (const std::string& text : taken) Emit(graph, text);
    Emit(graph, "RET");
    return branch;
  }
  std::vector<std::string> Texts(const EbkGraph& graph) {
    std::vector<std::string> texts;
    for (const EbkNode* node = graph.First(); node; node = node->Next())
      if (const EbkCodeNode* code = node->AsCodeNode())
        texts.push_back(static_cast<const T8Instr*>(code->Instruction())->Text());
    return texts;
  }
};

TEST_F(HoistingTest, WhatBothSuccessorsBeginWithMovesInFrontOfTheBranch) {
  EbkGraph& f = Function("f");
  Emit(f, "TNZ A");
  Branch(f, {"PUSH A", "LD XL, A", "INC A"}, {"PUSH A", "LD XL, A", "DEC A"});
  Done();
  EXPECT_TRUE(handler->CrossCall()->Hoisting(f));
  EXPECT_THAT(Texts(f), ElementsAre("TNZ       A", "PUSH      A", "LD        XL, A", "JREQ      f_other", "INC       A",
                                    "RET", "DEC       A", "RET"));
  EXPECT_FALSE(handler->CrossCall()->Hoisting(f)) << "done on the graph as it now stands";
}

TEST_F(HoistingTest, NeitherALabelReachedFromElsewhereNorASharedBranchNorAFlagWriterMoves) {
  EbkGraph& shared = Function("shared");
  Emit(shared, "JRNE shared_other");
  Branch(shared, {"PUSH A"}, {"PUSH A"});
  EbkGraph& branches = Function("branches");
  Branch(branches, {"PUSH A", "JRA out"}, {"PUSH A", "JRA out"});
  Place(branches, "out");
  Emit(branches, "RET");
  EbkGraph& flags = Function("flags");
  Branch(flags, {"LD A, #1"}, {"LD A, #1"});
  Done();
  EXPECT_FALSE(handler->CrossCall()->Hoisting(shared)) << "shared_other is reached from two branches";
  EXPECT_TRUE(handler->CrossCall()->Hoisting(branches));
  EXPECT_THAT(Texts(branches), ElementsAre("PUSH      A", "JREQ      branches_other", "JRA       out", "RET",
                                           "JRA       out",
                                           "RET", "RET"))
      << "the push moves, the jumps stay";
  EXPECT_FALSE(handler->CrossCall()->Hoisting(flags)) << "LD sets the flags the branch reads";
}

// Without the target's veto: a call that does not return moves only without bit 0x100, and
// then the unreachable code behind the branch would be removed.
TEST_F(HoistingTest, ACallThatDoesNotReturnMovesOnlyWithoutBit0x100) {
  struct Permissive final : EbkCrossCallHandler {
    bool VetoHoisting(EbkCodeNode*, EbkCodeNode*) override { return false; }
  };
  handler->InstallCrossCall(std::make_unique<Permissive>());
  EbkGraph& kept = Function("kept");
  Branch(kept, {"CALL kept"}, {"CALL kept"});
  EbkGraph& moved = Function("moved");
  Branch(moved, {"CALL moved"}, {"CALL moved"});
  for (EbkGraph* graph : {&kept, &moved})
    for (EbkNode* node : Nodes(*graph))
      if (EbkCodeNode* code = node->AsCodeNode(); code && code->Instruction()->IsCall())
        code->AddFlags(EbkCodeNode::kEndsFlow);
  Done();
  kept.SetOptionFlags(0x110);
  moved.SetOptionFlags(0x090);
  EXPECT_FALSE(handler->CrossCall()->Hoisting(kept));
  EXPECT_TRUE(handler->CrossCall()->Hoisting(moved));
  EXPECT_EQ(Texts(moved).front(), "CALLR     moved");
  moved.ClearCaches();
  handler->CrossCall()->SetModulePassesRan();
  moved.SetOptionFlags(0x10);
  EXPECT_THAT(StopReport([&] { handler->CrossCall()->Hoisting(moved); }),
              HasSubstr("Trying to run hoisting after module optimizations"));
}

}  // namespace
