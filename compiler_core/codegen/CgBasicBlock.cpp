// Root lists of blocks, their successors, and loop depths.
#include "compiler_core/codegen/CgBasicBlock.h"

#include "compiler_core/codegen/CgCvm.h"
#include "compiler_core/codegen/CgSwitchTable.h"
#include "compiler_core/codegen/base/BeMessages.h"

#include <algorithm>

void CgBlockTreeAlreadyInserted(const char* origin) { BeInternalError(origin, "Already inserted"); }

CgBasicBlock::~CgBasicBlock() {
  for (CgRootCvm* root = first_; root;) {
    // Read before the delete, since the link lives in the root itself.
    CgRootCvm* next = root->NextRoot();
    if (!root->AsLabel()) {
      root->SetLinks(nullptr, nullptr);
      root->SetBlock(nullptr);
      delete root;
    }
    root = next;
  }
}

CgLabelCvm* CgBasicBlock::FirstLabel() const { return first_ ? first_->AsLabel() : nullptr; }

// The one place that enters a root. `previous` and `next` must be neighbours in this block, or
// null at the ends, where first_ or last_ is moved instead.
void CgBasicBlock::Link(CgRootCvm* previous, CgRootCvm* root, CgRootCvm* next) {
  root->SetLinks(previous, next);
  root->SetBlock(this);
  if (previous)
    previous->SetLinks(previous->PreviousRoot(), root);
  else
    first_ = root;
  if (next)
    next->SetLinks(root, next->NextRoot());
  else
    last_ = root;
}

void CgBasicBlock::Append(CgRootCvm* root) { Link(last_, root, nullptr); }

void CgBasicBlock::InsertBefore(CgRootCvm* at, CgRootCvm* root) { Link(at->PreviousRoot(), root, at); }

void CgBasicBlock::InsertAfter(CgRootCvm* at, CgRootCvm* root) { Link(at, root, at->NextRoot()); }

void CgBasicBlock::Remove(CgRootCvm* root) {
  CgRootCvm* previous = root->PreviousRoot();
  CgRootCvm* next = root->NextRoot();
  if (previous)
    previous->SetLinks(previous->PreviousRoot(), next);
  else
    first_ = next;
  if (next)
    next->SetLinks(previous, next->NextRoot());
  else
    last_ = previous;
  root->SetLinks(nullptr, nullptr);
  root->SetBlock(nullptr);
}

void CgBasicBlock::Replace(CgRootCvm* old, CgRootCvm* replacement) {
  // Noted before Remove, which clears the links of `old`. A null here means `old` was first, so
  // the replacement goes to the front, or becomes the only root if the list is now empty.
  CgRootCvm* previous = old->PreviousRoot();
  Remove(old);
  if (previous)
    InsertAfter(previous, replacement);
  else if (first_)
    InsertBefore(first_, replacement);
  else
    Append(replacement);
}

void CgBasicBlock::Swap(CgRootCvm* a, CgRootCvm* b) {
  if (a == b) return;
  // Puts adjacent roots in the order a, b, so that one test below covers both cases.
  if (b->NextRoot() == a) std::swap(a, b);
  CgRootCvm* beforeA = a->PreviousRoot();
  // Neighbours need their own path: a would be the root noted as standing before b, and it is out
  // of the list by the time it is used as an anchor.
  if (a->NextRoot() == b) {
    Remove(a);
    InsertAfter(b, a);
    return;
  }
  // Both anchors are noted while the list is whole. In p a q b r they are p and q: after both
  // removals a goes behind q and b behind p, giving p b q a r.
  CgRootCvm* beforeB = b->PreviousRoot();
  Remove(a);
  Remove(b);
  // Each goes where the other was; the neighbours stayed in the list.
  if (beforeB)
    InsertAfter(beforeB, a);
  else if (first_)
    InsertBefore(first_, a);
  else
    Append(a);
  if (beforeA)
    InsertAfter(beforeA, b);
  else if (first_)
    InsertBefore(first_, b);
  else
    Append(b);
}

namespace {

// A null label gives a null block, which the caller's add skips; a label that is in no block is an
// internal error.
CgBasicBlock* BlockOfLabel(const CgLabelCvm* label) {
  CgBasicBlock* block = label ? label->Block() : nullptr;
  if (label && !block) BeInternalError("CgBasicBlock::Successors", "Jump to a label outside the function");
  return block;
}

bool IsConditionalJump(int32_t kind) { return kind == 7 || kind == 8 || kind == 93; }

}  // namespace

std::vector<CgBasicBlock*> CgBasicBlock::Successors() const {
  std::vector<CgBasicBlock*> successors;
  auto add = [&](CgBasicBlock* block) {
    // Skips null and repeated blocks, so two switch cases with the same target give one successor,
    // at the place of its first mention.
    if (block && std::find(successors.begin(), successors.end(), block) == successors.end())
      successors.push_back(block);
  };
  if (!last_) {
    add(fallThrough_);
    return successors;
  }
  switch (last_->Kind()) {
    // A switch leaves only through its table, so the fall-through block is not added.
    case 9: {
      CgSwitchTable& table = last_->AsVSwitch()->Table();
      add(BlockOfLabel(table.DefaultLabel()));
      for (uint64_t i = 0; i < table.Size(); ++i) add(BlockOfLabel(table.CaseLabel(i)));
      return successors;
    }
    case 94: {
      const CgExceptionSwitchTable& table = static_cast<CgExceptionSwitchCvm*>(last_)->Table();
      for (uint64_t i = 0; i < table.EntryCount(); ++i) add(BlockOfLabel(table.EntryLabelNode(i)));
      return successors;
    }
    // Roots of these kinds end the block without any successor, even if a fall-through block is
    // set.
    case 11:
    case 95:
      return successors;
    default:
      break;
  }
  // The conditional jumps that end the block, in root order, then its goto or fall-through.
  const bool endsWithGoto = last_->Kind() == 6;
  // Collected backwards from the end and stopped by the first root that isn't a conditional jump,
  // hence the reversed walk afterwards. Trailing roots 7 to A, 8 to B and 6 to C give A, B, C;
  // without the goto the third is the fall-through block.
  std::vector<CgRootCvm*> jumps;
  for (CgRootCvm* root = endsWithGoto ? last_->PreviousRoot() : last_; root && IsConditionalJump(root->Kind());
       root = root->PreviousRoot())
    jumps.push_back(root);
  for (auto jump = jumps.rbegin(); jump != jumps.rend(); ++jump) add(BlockOfLabel((*jump)->AsJump()->Target()));
  add(endsWithGoto ? BlockOfLabel(last_->AsJump()->Target()) : fallThrough_);
  return successors;
}

bool CgBasicBlock::HasSuccessor(const CgBasicBlock* block) const {
  const std::vector<CgBasicBlock*> successors = Successors();
  return std::find(successors.begin(), successors.end(), block) != successors.end();
}

bool CgBasicBlock::TakesAfterItsJumps(int32_t kind) const {
  // An empty block, or one that doesn't end in a conditional jump, takes any kind; 6 is the goto.
  return !last_ || !IsConditionalJump(last_->Kind()) || IsConditionalJump(kind) || kind == 6;
}

int32_t CgLoop::Depth() const {
  int32_t depth = 0;
  // The top of the parent chain has depth 0, which is why a block held directly by the
  // whole-function loop counts as outside every loop.
  for (const CgBlockTree* up = Parent(); up; up = up->Parent()) ++depth;
  return depth;
}

CgLoop* CgLoop::Outermost() {
  CgLoop* top = this;
  while (top->ParentLoop()) top = top->ParentLoop();
  return top;
}

int32_t CgBasicBlock::LoopDepth() const { return loop_ ? loop_->Depth() : 0; }
