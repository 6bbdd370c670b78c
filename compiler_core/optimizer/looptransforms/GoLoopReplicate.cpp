// Replication of a loop body: copies chained behind the back edge, the first iteration in
// front of the loop when the trip count is one off a multiple of the copies, and the loop
// closed so that only one exit test in each round remains (none after a full unrolling);
// and the peel, a first iteration in front that keeps its exit test.
#include "compiler_core/optimizer/looptransforms/GoLoopUnroller.h"

#include "compiler_core/optimizer/blocktrees/GoBlockTree.h"
#include "compiler_core/optimizer/blocktrees/GoLoopInfo.h"
#include "compiler_core/optimizer/entry/GoTargetControlAdvanced.h"
#include "compiler_core/optimizer/entry/GoUnrollController.h"
#include "compiler_core/optimizer/ir/GoExprNodes.h"
#include "compiler_core/optimizer/ir/GoFunction.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"
#include "compiler_core/optimizer/loops/GoDeferDelete.h"
#include "compiler_core/optimizer/loops/GoLoopOptimizerState.h"
#include "compiler_core/optimizer/looptransforms/UnrollCopier.h"
#include "compiler_core/optimizer/makers/GoSimpleMaker.h"

#include <memory>

UnrollCopyArgs GoLoopUnroller::BodyCopyArgs() {
  UnrollCopyArgs args;
  args.skip = exitTest_;
  args.backEdge = backEdge_;
  args.maker = &function_.SimpleMaker();
  args.renameVariables = true;
  return args;
}

bool GoLoopUnroller::Replicate(GoBasicBlock* header, int32_t copies, bool topTested, uint64_t trips, bool split) {
  const bool full = static_cast<uint64_t>(copies) == trips + (topTested ? 0 : 1);
  GoSimpleMaker& maker = function_.SimpleMaker();
  if (full && trips == 0) {
    // The body never runs (or, tested at the bottom, once): the exit block leaves at once.
    Normalise();
    GoRootCvm* final = exitTest_->Block()->LastRoot();
    static_cast<GoJumpCvm*>(final)->SetTarget(exitTest_->Target());
    exitTest_->Unlink();
    GoDeferDelete(exitTest_);
    state_.MarkChanged();
    info_.DisableUnrollPragma();
    return true;
  }
  if (!full && copies == 1) return true;
  if (backEdges_.size() != 1) return false;
  GoRootCvm* headerLabel = header->Roots().First();
  GoJumpCvm* entry = split ? EntryJump(header) : nullptr;
  if (split && !entry) return true;
  Normalise();
  GoRootCvm* exitLabel = exitTest_->Target();
  UnrollCopier copier(headerLabel->AsLabel(), blocks_, function_, exitLabels_, variables_, info_);
  UnrollCopyArgs args = BodyCopyArgs();
  if (split) CopyInFront(copier, entry, false);

  GoLabelCvm* closing = full && topTested ? maker.MakeLabel(0) : nullptr;
  // Where the loop's own back edge goes: the first copy, or the closing code when there is none.
  GoRootCvm* first = copies > 1 ? static_cast<GoRootCvm*>(maker.MakeLabel(0)) : topTested ? closing : exitLabel;
  GoBasicBlock* after = BackEdgeBlock();
  GoRootCvm* current = first;
  for (int32_t j = 1; j < copies; ++j) {
    const bool lastCopy = j == copies - 1;
    GoRootCvm* next = nullptr;
    if (!lastCopy) next = maker.MakeLabel(0);
    else if (full) next = topTested ? closing : exitLabel;
    else next = headerLabel;
    args.after = after;
    args.headerReplacement = current;
    args.backEdgeTarget = next;
    // Tested at the bottom, each round keeps the test of its last copy.
    args.skip = lastCopy && !full && !topTested ? nullptr : exitTest_;
    after = copier.CopyBlocks(args);
    state_.MarkChanged();
    current = next;
  }

  if (!topTested) {
    backEdge_->SetTarget(first);
    exitTest_->Unlink();
    GoDeferDelete(exitTest_);
  } else {
    if (full) {
      args.after = after;
      args.headerReplacement = closing;
      args.skip = exitTest_;
      args.stopAtSkip = true;
      args.backEdgeTarget = exitLabel;
      copier.CopyBlocks(args);
    }
    backEdge_->SetTarget(first);
  }
  state_.MarkChanged();
  info_.DisableUnrollPragma();
  return true;
}

bool GoLoopUnroller::PeelFirst(int32_t budget) {
  bool topTested = false;
  const Shape shape = RecogniseShape(&topTested);
  if (shape == Shape::abandoned || shape == Shape::unrecognised || !CollectBlocks() || backEdges_.size() != 1)
    return false;
  // A constant count is the unroller's: a peel would leave it a start known only at run time.
  const std::unique_ptr<GoExprCvm> count(info_.TripCount());
  if (count && count->AsConst()) return false;
  GoTargetControlAdvanced* control = function_.TargetControl();
  if (!control) return false;
  // No factor asked for: the controller answers how many more bodies would fit.
  controller_.reset(control->CreateUnrollController(-1, function_, topTested));
  if (!controller_ || !AcceptBody() || controller_->UnrollFactor() <= 1) return false;
  if (BodyWeight() > budget) return false;
  GoJumpCvm* entry = EntryJump(loop_->Header());
  if (!entry) return false;
  Normalise();
  UnrollCopier copier(entry->Target()->AsLabel(), blocks_, function_, exitLabels_, variables_, info_);
  // The copy decides for itself whether the first trip runs, and leaves as the loop would.
  CopyInFront(copier, entry, true);
  return true;
}

GoJumpCvm* GoLoopUnroller::EntryJump(GoBasicBlock* header) const {
  GoRootCvm* last = GoLoopEntryPredecessor(header);
  GoJumpCvm* entry = last ? last->AsJump(go_jump) : nullptr;
  return entry && entry->Target() == header->Roots().First() ? entry : nullptr;
}

void GoLoopUnroller::CopyInFront(UnrollCopier& copier, GoJumpCvm* entry, bool keepExitTest) {
  UnrollCopyArgs args = BodyCopyArgs();
  GoLabelCvm* front = function_.SimpleMaker().MakeLabel(0);
  args.after = entry->Block();
  args.headerReplacement = front;
  args.backEdgeTarget = entry->Target();
  if (keepExitTest) args.skip = nullptr;
  copier.CopyBlocks(args);
  entry->SetTarget(front);
  state_.MarkChanged();
}
