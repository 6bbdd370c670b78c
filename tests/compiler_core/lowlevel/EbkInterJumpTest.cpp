// The inter-jump step of a group with T8's (STM8's) module word 0x139F: jumps to the next
// entry go, across graphs too, where the graph then falls into the next one; branches to
// other graphs grow when the graphs between push their label out of range.
#include "tests/compiler_core/lowlevel/ModuleFixture.h"

#include "compiler_core/lowlevel/EbkJumpInfo.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class EbkInterJumpTest : public ModuleFixture {
protected:
  EbkGraphGroup& Group() { return *handler->GraphOrder().GroupList().front(); }
  void InterJump() { EbkInterJump(*handler, Group()); }
};

TEST_F(EbkInterJumpTest, AJumpToTheLabelRightAfterItGoes) {
  EbkGraph& f = Function("f");
  Emit(f, "JRA next");
  Place(f, "next");
  EbkCodeNode* further = Emit(f, "JRA later");
  Emit(f, "NOP");
  Place(f, "later");
  Emit(f, "RET");
  Done();
  InterJump();
  EXPECT_EQ(f.FirstObjectNode()->AsLabelNode()->Label(), Label("next"));
  EXPECT_EQ(Nodes(f)[1], further) << "a byte further it stays";
  EXPECT_EQ(f.NodeCount(), 5);
}

// f's jump ends at 4, where g starts (alignment 2): with bit 13 clear it goes, f falls into g
// and a pad of 2 stands in its place.
TEST_F(EbkInterJumpTest, AJumpIntoTheNextFunctionGoesUnlessBit13IsSet) {
  segments["CODE"] = std::make_unique<BeSegment>("CODE", 2, 0, 2, 0);
  EbkGraph& f = Function("f");
  EbkGraph& g = Function("g");
  Emit(f, "LD A, #1");
  Emit(f, "JP g");
  Emit(g, "RET");
  Done();
  EbkOptimizationHandler::AddFlags(EbkOptimizationHandler::kInterJumpSizeFirst);
  InterJump();
  EXPECT_EQ(f.NodeCount(), 2) << "bit 13 keeps jumps to the next function";
  EXPECT_FALSE(f.FallsIntoNext());
  EbkOptimizationHandler::ClearFlags(EbkOptimizationHandler::kInterJumpSizeFirst);
  InterJump();
  ASSERT_EQ(f.NodeCount(), 2);
  EXPECT_NE(f.Last()->AsPadNode(), nullptr);
  EXPECT_EQ(f.Last()->AsPadNode()->Kind(), 2u);
  EXPECT_TRUE(f.FallsIntoNext());
  EXPECT_THAT(f.GraphLinks(), ElementsAre(&g));
  EXPECT_TRUE(f.Crossed());
}

TEST_F(EbkInterJumpTest, ABranchToAnotherGraphGrowsWhenTheGraphsBetweenPushItsLabelAway) {
  EbkGraph& f = Function("f");
  EbkGraph& g = Function("g");
  EbkGraph& h = Function("h");
  EbkCodeNode* branch = Emit(f, "JREQ h");
  Emit(f, "RET");
  for (int i = 0; i < 40; ++i) Emit(g, "LDW X, #1");
  Emit(g, "RET");
  Emit(h, "RET");
  Done();
  InterJump();
  EXPECT_EQ(branch->Size(), 2u) << "122 bytes on";
  Emit(g, "LDW X, #2");
  Emit(g, "LDW X, #2");
  Done();
  InterJump();
  EXPECT_EQ(branch->Size(), 5u) << "128 bytes on";
  EXPECT_TRUE(f.Crossed() && g.Crossed());
  EXPECT_FALSE(h.Crossed());
}

TEST_F(EbkInterJumpTest, EntriesAnswerOnlyForTheirKind) {
  EbkGraph& f = Function("f");
  EbkJumpInfoNode branch(EbkJumpInfoNode::kConditional, nullptr, &f, f.EntryLabel());
  EbkJumpInfoNode start(EbkJumpInfoNode::kFunctionStart, nullptr, &f, f.EntryLabel());
  EXPECT_EQ(branch.Destination(), f.EntryLabel());
  EXPECT_EQ(start.Label(), f.EntryLabel());
  EXPECT_THAT(StopReport([&] { branch.Label(); }),
              HasSubstr(At("EbkJumpInfoNode::Label", "Expected label or function")));
  EXPECT_THAT(StopReport([&] { start.Destination(); }),
              HasSubstr(At("EbkJumpInfoNode::Destination", "Expected branch or call")));
}

// The piece of main lies in another group than main, so a jump into it has no place in
// main's group.
TEST_F(EbkInterJumpTest, ABranchWhoseGraphsAreInNoPositionListStops) {
  EbkGraph& main = Function("main", "CODE", true);
  Emit(main, "JP inside", EbkCodeNode::kLeavesGraph);
  EbkGraph& piece = *new EbkGraph(main, 3, nullptr);
  handler->GraphOrder().InsertGraph(&piece);
  Place(piece, "inside");
  piece.EmitInstruction(Instruction("RET"));
  Done();
  piece.SetDone(true);
  EbkJumpInfoHandler jumps(*handler);
  EXPECT_THAT(StopReport([&] { jumps.Collect(*handler->GraphOrder().FindGroup(&main), true); }),
              HasSubstr("Should never come here"));
}

}  // namespace
