// The layout order: loop rotation and fall-through chaining over a doubly linked chain of
// blocks.
#include "compiler_core/optimizer/controlflow/GoBlockOrder.h"

#include "compiler_core/optimizer/blocktrees/GoBlockTree.h"
#include "compiler_core/optimizer/controlflow/GoStatementShapes.h"
#include "compiler_core/optimizer/ir/GoAccessNodes.h"
#include "compiler_core/optimizer/ir/GoBlockFlow.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"

#include <utility>

namespace {

bool IsSuccessor(const GoBasicBlock* from, const GoBasicBlock* to) {
  for (auto it = GoSuccessorIterator::Begin(from, false); GoBasicBlock* next = it.Current(); it.Next())
    if (next == to) return true;
  return false;
}

}  // namespace

// Walks the loop tree once: each loop's depth and preorder span, and the loops below the root
// in postorder (the leftmost leaf first, a loop after its inner loops).
std::vector<GoLoop*> GoBlockOrder::PlaceLoops(GoLoop* root) {
  loops_.assign(static_cast<size_t>(root->Order()) + 1, LoopPlace{});
  std::vector<GoLoop*> postorder;
  int32_t counter = 0;
  std::vector<std::pair<GoLoop*, GoLoop*>> stack{{root, root->FirstChild()}};
  loops_[static_cast<size_t>(root->Order())] = {0, counter++, 0};
  while (!stack.empty()) {
    auto& [loop, child] = stack.back();
    if (child) {
      GoLoop* next = child;
      child = child->NextSibling();
      const int32_t depth = loops_[static_cast<size_t>(loop->Order())].depth + 1;
      loops_[static_cast<size_t>(next->Order())] = {depth, counter++, 0};
      stack.push_back({next, next->FirstChild()});
      continue;
    }
    loops_[static_cast<size_t>(loop->Order())].end = counter;
    if (loop != root) postorder.push_back(loop);
    stack.pop_back();
  }
  return postorder;
}

int32_t GoBlockOrder::Depth(const GoBasicBlock* block) const {
  const GoLoop* loop = block->Loop();
  return loop && static_cast<size_t>(loop->Order()) < loops_.size() ? loops_[static_cast<size_t>(loop->Order())].depth : 0;
}

bool GoBlockOrder::Encloses(const GoLoop* outer, const GoLoop* inner) const {
  if (!outer || !inner || static_cast<size_t>(outer->Order()) >= loops_.size() ||
      static_cast<size_t>(inner->Order()) >= loops_.size())
    return false;
  const LoopPlace& a = loops_[static_cast<size_t>(outer->Order())];
  const LoopPlace& b = loops_[static_cast<size_t>(inner->Order())];
  return a.first <= b.first && b.first < a.end;
}

GoBlockOrder::GoBlockOrder(GoBasicBlock* first, int32_t blockCount)
    : head_(first), previous_(static_cast<size_t>(blockCount), nullptr), next_(static_cast<size_t>(blockCount), nullptr) {
  for (GoBasicBlock* block = first; block && block->NextBlock(); block = block->NextBlock()) {
    next_[Index(block)] = block->NextBlock();
    previous_[Index(block->NextBlock())] = block;
  }
}

size_t GoBlockOrder::Index(const GoBasicBlock* block) { return static_cast<size_t>(block->Number()); }

bool GoBlockOrder::FallsInto(const GoBasicBlock* a, const GoBasicBlock* b) {
  if (!a) return false;
  GoJumpCvm* closing = GoClosingJump(a);
  GoRootCvm* before = closing ? a->PrevRoot(closing) : nullptr;
  if (before && before->Kind() == go_call_with_exit && !GoIsNoReturnCallStatement(before))
    return b && before->AsJump(go_any_kind)->Target() && b == before->AsJump(go_any_kind)->Target()->Block();
  return b && IsSuccessor(a, b) && LabelFlag(a) == LabelFlag(b);
}

void GoBlockOrder::Layout(GoLoop* loopTree, bool avoidSwitches) {
  if (loopTree)
    for (GoLoop* loop : PlaceLoops(loopTree)) Rotate(loop->Header(), avoidSwitches);
  ChainFallThroughs();
}

void GoBlockOrder::Rotate(GoBasicBlock* header, bool avoidSwitches) {
  GoBasicBlock* previous = Previous(header);
  if (!previous) return;
  if (Depth(previous) >= Depth(header) && FallsInto(previous, header)) {
    if (previous->Loop() != header->Loop()) return;
    // A two-way latch already before the header moves behind its own predecessor when one of
    // its branches leaves the loop.
    GoJumpCvm* closing = GoClosingJump(previous);
    GoRootCvm* branch = closing ? previous->PrevRoot(closing) : nullptr;
    if (!GoIsConditionalJump(branch)) return;
    auto deep = [&](const GoJumpCvm* jump) {
      return jump->Target() && Depth(jump->Target()->Block()) >= Depth(header);
    };
    if (deep(closing) && deep(branch->AsJump(go_any_kind))) return;
    GoBasicBlock* highest = nullptr;
    for (auto it = previous->Predecessors(); GoBasicBlock* from = it.Current(); it.Next())
      if (!highest || from->Number() > highest->Number()) highest = from;
    if (highest && highest != previous) MoveAfter(previous, previous, highest);
    return;
  }
  for (auto it = header->Predecessors(); GoBasicBlock* latch = it.Current(); it.Next()) {
    if (latch == previous || !Encloses(header->Loop(), latch->Loop()) || GoBasicBlock::Successors(latch) != 1) continue;
    if (GoBasicBlock* start = RunStart(header, latch, avoidSwitches)) {
      MoveAfter(start, latch, Previous(header));
      return;
    }
  }
}

GoBasicBlock* GoBlockOrder::RunStart(GoBasicBlock* header, GoBasicBlock* latch, bool avoidSwitches) const {
  GoBasicBlock* after = Next(latch);
  if (FallsInto(latch, after)) return nullptr;
  if (avoidSwitches && GoFedBySwitch(latch)) return nullptr;
  for (GoBasicBlock* start = latch; start != header;) {
    GoBasicBlock* before = Previous(start);
    // The first block never moves, so a run stops short of it.
    if (!before || before == head_) return start;
    if (avoidSwitches && GoFedBySwitch(before)) return start;
    bool continues = false;
    for (auto it = GoSuccessorIterator::Begin(before, false); GoBasicBlock* next = it.Current(); it.Next()) {
      if (next == after) return start;
      continues |= next == start;
    }
    if (!continues) return start;
    start = before;
  }
  return nullptr;
}

void GoBlockOrder::ChainFallThroughs() {
  for (GoBasicBlock* block = head_; block; block = block->NextBlock()) {
    GoBasicBlock* following = Next(block);
    if (FallsInto(block, following)) continue;
    for (auto it = GoSuccessorIterator::Begin(block, false); GoBasicBlock* start = it.Current(); it.Next()) {
      if (start == head_ || FallsInto(Previous(start), start)) continue;
      GoBasicBlock* end = start;
      while (FallsInto(end, Next(end)) && !FallsInto(end, following)) end = Next(end);
      if (end == block) continue;
      MoveAfter(start, end, block);
      break;
    }
  }
}

void GoBlockOrder::MoveAfter(GoBasicBlock* start, GoBasicBlock* end, GoBasicBlock* after) {
  if (Previous(start) == after || start == head_) return;
  GoBasicBlock* before = Previous(start);
  GoBasicBlock* beyond = Next(end);
  if (before) next_[Index(before)] = beyond;
  if (beyond) previous_[Index(beyond)] = before;
  GoBasicBlock* oldNext = Next(after);
  next_[Index(end)] = oldNext;
  previous_[Index(start)] = after;
  if (oldNext) previous_[Index(oldNext)] = end;
  next_[Index(after)] = start;
}
