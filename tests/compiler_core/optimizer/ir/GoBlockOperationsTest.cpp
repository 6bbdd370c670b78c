// What the flow passes ask of one block: successors, the conditional-arm shape, post-dominance
// and the removal of unreached blocks; and the ring operations the blocks' edges rest on.
#include "compiler_core/optimizer/ir/GoBlockFlow.h"
#include "tests/compiler_core/optimizer/ir/IrFixture.h"
#include "tests/support/ConsoleStop.h"

#include <gmock/gmock.h>

#include <vector>

namespace {

std::vector<GoCvm*> Users(GoLabelCvm& label) {
  std::vector<GoCvm*> users;
  GoUseDefIterator it(label.Uses());
  while (GoCvm* user = it.Next()) users.push_back(user);
  return users;
}

using BlockOperations = IrFixture;

TEST_F(BlockOperations, AttachingMovesALinkToTheEndOfItsNewRing) {
  // The labels are declared before the jumps, so the jumps are destroyed first and leave the rings
  // while the labels still exist.
  std::unique_ptr<GoLabelCvm> from(maker.MakeLabel(0)), to(maker.MakeLabel(0));
  std::unique_ptr<GoJumpCvm> a(maker.MakeJump(to.get())), b(maker.MakeJump(from.get()));
  // Leaves the ring of the old label and joins the new one behind a, which was attached earlier.
  b->SetTarget(to.get());
  EXPECT_TRUE(from->Uses().IsEmpty());
  EXPECT_EQ(Users(*to), (std::vector<GoCvm*>{a.get(), b.get()}));
  // Moving the users to their own label changes no ring but names it in every link.
  to->Users()->MoveUsesTo(to.get());
  EXPECT_EQ(Users(*to), (std::vector<GoCvm*>{a.get(), b.get()}));
  EXPECT_EQ(a->Target(), to.get());
}

TEST_F(BlockOperations, SuccessorsFollowTheClosingStatement) {
  std::unique_ptr<GoLabelCvm> target(maker.MakeLabel(0));
  // The shared label heads no block, so the counts can come only from the closing statements.
  GoBasicBlock lone(0), twoWay(1), callJump(2);
  Fill(lone, {maker.MakeJump(target.get())});
  // Both jumps have the same target and still count as 2: ways out are counted, not distinct
  // blocks.
  Fill(twoWay, {maker.MakeJumpOfKind(go_jump_if_true, target.get(), constant(1, sint)), maker.MakeJump(target.get())});
  // A call with an exit needs no condition, yet counts as a second way out just like a conditional
  // jump.
  Fill(callJump, {maker.MakeJumpOfKind(go_call_with_exit, target.get(), nullptr), maker.MakeJump(target.get())});
  EXPECT_EQ(GoBasicBlock::Successors(&lone), 1u);
  EXPECT_EQ(GoBasicBlock::Successors(&twoWay), 2u);
  EXPECT_EQ(GoBasicBlock::Successors(&callJump), 2u);
  GoBasicBlock other(3);
  Fill(other, {maker.MakeRootExpr(constant(1, sint))});
  // Unlike the successor walk, which gives nothing for a block closed by an expression, the count
  // stops.
  EXPECT_THAT(StopReport([&] { GoBasicBlock::Successors(&other); }), testing::HasSubstr("Illegal CVM"));
}

TEST_F(BlockOperations, OneArmOfATwoWayBranch) {
  // branch: if c goto join, else goto arm; arm: goto join.
  GoLabelCvm* armLabel = maker.MakeLabel(0);
  GoLabelCvm* joinLabel = maker.MakeLabel(0);
  // Appended without roots so that all three blocks stand in the chain before Fill gives them
  // their statements.
  GoBasicBlock& branch = *function.Blocks().Append(nullptr);
  GoBasicBlock& arm = *function.Blocks().Append(nullptr);
  GoBasicBlock& join = *function.Blocks().Append(nullptr);
  Fill(branch, {maker.MakeJumpOfKind(go_jump_if_true, joinLabel, constant(1, sint)), maker.MakeJump(armLabel)});
  Fill(arm, {armLabel, maker.MakeJump(joinLabel)});
  Fill(join, {joinLabel, maker.MakeLeave(4)});
  EXPECT_TRUE(GoBasicBlock::IsConditionalArm(&arm));
  // The join is reached by two jumps and closes with a leave, so it is no arm.
  EXPECT_FALSE(GoBasicBlock::IsConditionalArm(&join));
}

TEST_F(BlockOperations, ANodeIsItsOwnAncestor) {
  // The first argument is the parent: child hangs under root, while other is a root of its own.
  GoTreeNode root(nullptr, 9), child(&root, 3), other(nullptr, 5);
  EXPECT_TRUE(GoTreeNode::IsAncestorOf(&child, &child));
  EXPECT_TRUE(GoTreeNode::IsAncestorOf(&root, &child));
  EXPECT_FALSE(GoTreeNode::IsAncestorOf(&child, &root));
  EXPECT_FALSE(GoTreeNode::IsAncestorOf(&other, &child));
  // Null has no ancestors; the question is answered with false and does not stop.
  EXPECT_FALSE(GoTreeNode::IsAncestorOf(&root, nullptr));
}

TEST_F(BlockOperations, RemovingUnreachedBlocksKeepsTheExit) {
  GoBasicBlock* first = function.Blocks().Append(nullptr);
  GoBasicBlock* unreached = function.Blocks().Append(nullptr);
  GoBasicBlock* exit = function.Blocks().Append(nullptr);
  GoBasicBlock* alsoUnreached = function.Blocks().Append(nullptr);
  Fill(*unreached, {maker.MakeRootExpr(constant(1, sint))});
  // Reached blocks are those on the forward links from first to exit. The two others are linked
  // from nowhere and must go, one between them and one behind the exit.
  first->SetForwardNext(exit);
  // Read now, because the block is gone after the removal and may no longer be touched.
  const int32_t gone = unreached->Number();
  EXPECT_TRUE(GoBasicBlock::RemoveUnreachableCode(first, exit, function));
  EXPECT_EQ(first->NextBlock(), exit);
  EXPECT_EQ(exit->NextBlock(), nullptr);
  EXPECT_EQ(function.Blocks().ByNumber(gone), nullptr);
  (void)alsoUnreached;
  // Nothing is left to remove, so the second run reports no change.
  EXPECT_FALSE(GoBasicBlock::RemoveUnreachableCode(first, exit, function));
  // No forward link leads from this block to the exit, so starting from it stops.
  GoBasicBlock* lost = function.Blocks().Append(nullptr);
  EXPECT_THAT(StopReport([&] { GoBasicBlock::RemoveUnreachableCode(lost, exit, function); }),
              testing::HasSubstr("Illegal block"));
}

}  // namespace
