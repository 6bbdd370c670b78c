// Block construction and the walks over a block's predecessors and successors.
#include "compiler_core/optimizer/ir/GoBlockFlow.h"

#include "compiler_core/optimizer/ir/GoBlock.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"
#include "compiler_core/optimizer/ir/GoSwitchTable.h"

#include <utility>

// Links blocks into the chain and derives the control flow on demand from their roots, so no edge
// lists have to be kept in step. Predecessors come from the uses of a label that must be the
// block's first root; a block that starts with anything else appears to have none. Successors come
// from the last root and, for a closing jump, the root before it. Both iterators stand on their
// first result after Start, and a null Current ends the walk.
GoBasicBlock::GoBasicBlock(GoRootCvm* roots, GoBasicBlock* previous, int32_t number) : number_(number) {
  if (roots) {
    roots_.TakeChain(roots);
    GoRootCvm* root = roots;
    // The chain is circular and its head is also the stop value, so the test has to come after the
    // first step.
    do {
      root->SetBlock(this);
      root = root->Next();
    } while (root != roots);
  }
  // Without `previous` the block stays unlinked and the caller must place it, as
  // GoBlockList::NewBlock does at the front.
  if (previous) {
    next_ = previous->next_;
    previous->next_ = this;
  }
}

namespace {

const GoLabelCvm* StartingLabel(const GoBasicBlock* block) {
  const GoRootCvm* first = block ? block->Roots().First() : nullptr;
  return first ? first->AsLabel() : nullptr;
}

GoBasicBlock* BlockOf(const GoRootCvm* root) { return root ? root->Block() : nullptr; }

}  // namespace

uint32_t GoCountUses(const GoBasicBlock* block, uint32_t limit) {
  const GoLabelCvm* label = StartingLabel(block);
  if (!label) return 0;
  uint32_t count = 0;
  // The limit is tested first, so a caller passing 2 can tell none, one and several apart without
  // walking a long use list.
  for (GoLinkIterator uses(&label->Uses()); count < limit && uses.Next();) ++count;
  return count;
}

bool LabelFlag(const GoBasicBlock* block) {
  const GoLabelCvm* label = StartingLabel(block);
  return label && (label->LabelFlag() & 1);
}

GoPredecessorIterator GoPredecessorIterator::Begin(const GoBasicBlock* block) {
  GoPredecessorIterator iterator;
  iterator.Start(block);
  return iterator;
}

GoPredecessorIterator GoBasicBlock::Predecessors() const { return GoPredecessorIterator::Begin(this); }

void GoPredecessorIterator::Start(const GoBasicBlock* block) {
  if (const GoLabelCvm* label = StartingLabel(block))
    uses_ = GoLinkIterator(&label->Uses());
  else
    uses_.Clear();
  Settle();
}

void GoPredecessorIterator::Next() {
  // Settle stays on a use it accepts, so the walk must step past that use first or it would give
  // the same block again.
  uses_.Next();
  Settle();
}

void GoPredecessorIterator::Settle() {
  for (; GoLink* use = uses_.Current(); uses_.Next()) {
    if (GoBasicBlock* from = static_cast<GoUseDef*>(use)->User()->Block()) {
      current_ = from;
      return;
    }
  }
  current_ = nullptr;
}

GoSuccessorIterator GoSuccessorIterator::Begin(const GoBasicBlock* block, bool flag) {
  GoSuccessorIterator iterator;
  iterator.Start(block, flag);
  return iterator;
}

void GoSuccessorIterator::Start(const GoBasicBlock* block, bool flag) {
  GoRootCvm* first = block ? block->Roots().First() : nullptr;
  // The roots form a circle, so the one before the first is the last. An empty block leaves this
  // null, and the walk is over at once.
  closing_ = first ? first->Prev() : nullptr;
  current_ = pending_ = nullptr;
  position_ = 0;
  nextCase_ = nullptr;
  if (!closing_) return;
  switch (closing_->Kind()) {
  case go_jump: return StartJump(block, flag);
  case go_leave: return NextExit();
  case go_switch: {
    const GoSwitchTable* table = closing_->AsSwitch()->Table();
    current_ = BlockOf(table->Target());
    nextCase_ = table->FirstCaseLabel();
    return;
  }
  case go_exception_switch: {
    const GoRootCvm* target = closing_->AsExceptionSwitch()->DefaultTarget();
    if (target)
      current_ = BlockOf(target);
    else
      NextHandler();
    return;
  }
  default: return;
  }
}

// For a block ending in a conditional jump to A and then a jump to B, the walk gives B, then A.
// With `flag` set and B next in the chain, the two are swapped and B comes last.
void GoSuccessorIterator::StartJump(const GoBasicBlock* block, bool flag) {
  current_ = BlockOf(closing_->AsJump(go_jump)->Target());
  // In a block of one root, Prev would wrap round to the closing jump itself and its target would
  // come twice.
  const GoRootCvm* before = closing_ == block->Roots().First() ? nullptr : closing_->Prev();
  const GoJumpCvm* earlier = before ? before->AsJump(go_any_kind) : nullptr;
  pending_ = earlier ? BlockOf(earlier->Target()) : nullptr;
  // The block falls through to its neighbour in the chain: that successor comes last.
  if (flag && pending_ && current_ == block->NextBlock()) std::swap(current_, pending_);
}

void GoSuccessorIterator::Next() {
  if (!closing_) return;
  switch (closing_->Kind()) {
  case go_jump:
    current_ = std::exchange(pending_, nullptr);
    return;
  case go_leave: return NextExit();
  case go_switch: return NextCase();
  case go_exception_switch: return NextHandler();
  default: current_ = nullptr;
  }
}

// The search takes the first exit numbered at or above the position, so gaps are skipped: with
// exits 1 and 4, position 0 finds 1, position 2 finds 4, and position 5 finds none and parks at
// the end value.
void GoSuccessorIterator::NextExit() {
  constexpr size_t kEnd = 8;
  const auto& exits = closing_->AsLeave(go_any_leave)->Exits();
  auto exit = position_ < kEnd ? exits.lower_bound(static_cast<uint8_t>(position_)) : exits.end();
  if (exit == exits.end()) {
    position_ = kEnd;
    current_ = nullptr;
    return;
  }
  current_ = BlockOf(exit->second->Target());
  position_ = static_cast<size_t>(exit->first) + 1;
}

void GoSuccessorIterator::NextCase() {
  if (!nextCase_) {
    current_ = nullptr;
    return;
  }
  // The saved case runs one ahead of the current successor, because Start gives the switch's
  // default target while already holding the first case.
  current_ = BlockOf(nextCase_->Target());
  nextCase_ = closing_->AsSwitch()->Table()->NextCaseLabel(nextCase_);
}

void GoSuccessorIterator::NextHandler() {
  const auto& handlers = closing_->AsExceptionSwitch()->Handlers();
  if (position_ >= handlers.size()) {
    current_ = nullptr;
    return;
  }
  current_ = BlockOf(handlers[position_++].target->Target());
}
