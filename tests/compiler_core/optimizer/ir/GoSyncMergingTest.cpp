// Sync housekeeping over small blocks: inline syncs dropped, joined roots' syncs merged into
// the run before them, and leave exits pruned to what the predecessors can take.
#include "compiler_core/parser/tqf_specific/debug/DiStepClones.h"
#include "compiler_core/optimizer/ir/GoBlock.h"
#include "compiler_core/optimizer/ir/GoSyncMerging.h"
#include "tests/compiler_core/optimizer/ir/IrFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Holds what the block tests share: Roots reads a block back as a plain vector, so a test compares
// its whole content and order at once, while Statement and Expression make fresh steps and
// statements that differ by identity.
class SyncMerging : public IrFixture {
protected:
  static std::vector<GoRootCvm*> Roots(const GoBasicBlock& block) {
    std::vector<GoRootCvm*> roots;
    // The walk ends when the iterator's Current() is null, so an empty block gives an empty
    // vector.
    for (GoCvmIterator it = block.Roots().Begin(); it.Current(); it = block.Roots().IteratorNext(it))
      roots.push_back(it.Current());
    return roots;
  }
  static const DiStatement* Statement(int32_t kind) { return new DiSimpleStatement(kind, DiSourceRange()); }
  GoRootCvm* Expression() { return maker.MakeRootExpr(constant(1, sint)); }
};

TEST_F(SyncMerging, InlineSyncsLeaveTheBlock) {
  GoBasicBlock block(1);
  const DiStatement* opening = Statement(di_inlined_call);
  GoSyncInlineCallCvm* owner = maker.MakeInlineCallSync(opening, nullptr);
  GoSyncConcreteCvm* member = maker.MakeOwnedSync(Statement(di_expression), owner);
  // The end sync carries a continuation of the opening step and names the same owner as the
  // member, so both belong to the inline call's group.
  GoSyncConcreteCvm* end = maker.MakeOwnedSync(MakeContinuation(opening), owner);
  GoLabelCvm* label = maker.MakeLabel(0);
  GoRootCvm* statement = Expression();
  GoSyncConcreteCvm* plain = maker.MakeSync(Statement(di_if));
  Fill(block, {owner, label, member, statement, end, plain});
  // The owner and the two syncs that name it go. The sync made without an owner stays, and the
  // remaining roots keep their order.
  RemoveInlineSyncs(&block);
  EXPECT_EQ(Roots(block), (std::vector<GoRootCvm*>{label, statement, plain}));
}

TEST_F(SyncMerging, JoinedSyncsMergeIntoTheRunBefore) {
  GoBasicBlock block(1);
  const DiStatement* before = Statement(di_if);
  const DiStatement* inside = Statement(di_expression);
  GoLabelCvm* label = maker.MakeLabel(0);
  GoSyncConcreteCvm* kept = maker.MakeSync(before);
  GoRootCvm* first = Expression();
  GoSyncConcreteCvm* joined = maker.MakeSync(inside);
  GoRootCvm* last = Expression();
  Fill(block, {label, kept, first, joined, last});
  // The sync between the two roots is taken out, and its step moves into the sync that stands
  // directly before the first root.
  MergeSyncs(first, last);
  EXPECT_EQ(Roots(block), (std::vector<GoRootCvm*>{label, kept, first, last}));
  // The kept sync node is reused, but its step becomes a compound: the earlier step comes first
  // and the merged one second.
  const auto* merged = dynamic_cast<const DiCompoundStatement*>(kept->Step());
  ASSERT_NE(merged, nullptr);
  EXPECT_EQ(merged->First(), before);
  EXPECT_EQ(merged->Second(), inside);
}

TEST_F(SyncMerging, PathsThatDisagreeLeaveTheSyncsAlone) {
  GoBasicBlock left(1), right(2), join(3);
  GoLabelCvm* target = maker.MakeLabel(0);
  Fill(left, {maker.MakeSync(Statement(di_if)), maker.MakeJump(target)});
  // The two ways into the join end in syncs with different steps, one di_if and one di_while, and
  // the join has no sync of its own before its first statement.
  Fill(right, {maker.MakeSync(Statement(di_while)), maker.MakeJump(target)});
  GoSyncConcreteCvm* x = maker.MakeSync(Statement(di_expression));
  GoRootCvm* first = Expression();
  GoRootCvm* last = Expression();
  Fill(join, {target, first, x, last});
  // Predecessors are found through the jumps to the block's label. The left jump is made before
  // the right one, which gives this order.
  EXPECT_EQ(GoPredecessorBlocks(&join), (std::vector<GoBasicBlock*>{&left, &right}));
  MergeSyncs(first, last);
  EXPECT_EQ(Roots(join), (std::vector<GoRootCvm*>{target, first, x, last}));
}

TEST_F(SyncMerging, LeaveExitsArePrunedToWhatPredecessorsTake) {
  GoBasicBlock jumping(1), leaving(2), exit(3);
  GoLabelCvm* target = maker.MakeLabel(0);
  GoLeaveCvm* common = maker.MakeLeave(0);
  Fill(jumping, {Expression(), maker.MakeJump(target)});
  GoLeaveCvm* raising = maker.MakeLeave(3);
  Fill(leaving, {raising});
  // This exit makes the leaving block a predecessor of the exit block, next to the one that
  // arrives by a plain jump.
  raising->SetExit(0, target);
  Fill(exit, {target, common});
  // All three exits lead to the same label, so the target cannot explain which of them survive.
  // Exit 3 matches the leave numbered 3 in a predecessor and stays, 7 stays as well, and 5 is
  // dropped.
  for (uint8_t n : {3, 5, 7}) common->SetExit(n, target);
  common->PruneExits();
  std::vector<int> kept;
  for (const auto& [n, link] : common->Exits()) kept.push_back(n);
  EXPECT_EQ(kept, (std::vector<int>{3, 7}));
}

}  // namespace
