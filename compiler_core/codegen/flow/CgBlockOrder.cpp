// Block layout: loops so that their latch falls into their header, blocks pulled behind the
// block that can fall into them, exception code behind normal code. The start block stays
// first: no chain moves in front of it or carries it away.
#include "compiler_core/codegen/flow/CgBlockOrder.h"

#include "compiler_core/codegen/CgCvm.h"
#include "compiler_core/codegen/flow/CgFlowGraph.h"

namespace {

// Rearranges the blocks in a doubly linked order kept in two arrays indexed by block number; the
// graph's own links stay as they are until Apply writes the result back. LayoutLoops treats the
// loops from the inside out and then lets ArrangeFallThroughs join remaining blocks to a
// successor, while MoveExceptionCodeToEnd is a separate pass. Moves take a chain of neighbouring
// blocks out with Unlink and put it back elsewhere, so a chain's inner order is kept.
bool FallsInto(const CgBasicBlock* from, const CgBasicBlock* to) {
  return from && to && from->IsExceptionCode() == to->IsExceptionCode() && from->HasSuccessor(to);
}

// PlaceLoop relies on a true answer to read the last two roots as jumps with targets.
bool EndsWithConditionalAndGoto(const CgBasicBlock& block) {
  const CgRootCvm* last = block.LastRoot();
  const CgRootCvm* before = last ? last->PreviousRoot() : nullptr;
  return last && last->Kind() == 6 && before &&
         (before->Kind() == 7 || before->Kind() == 8 || before->Kind() == 93);
}

bool IsSingleExit(const CgBasicBlock& block) {
  const CgRootCvm* last = block.LastRoot();
  // A final root of kind 6 without a conditional before it settles the matter; other blocks are
  // judged by their number of successors.
  if (last && last->Kind() == 6 && !EndsWithConditionalAndGoto(block)) return true;
  return block.Successors().size() == 1;
}

bool PredecessorEndsWithSwitch(const CgBasicBlock& block) {
  for (const CgBasicBlock* predecessor : block.Predecessors())
    if (predecessor->LastRoot() && predecessor->LastRoot()->Kind() == 9) return true;
  return false;
}

bool InLoop(const CgLoop& loop, const CgBasicBlock& block) { return block.Loop() && loop.Contains(block.Loop()); }

// The loops below the whole-function loop, inner loops before the loop around them.
std::vector<CgLoop*> LoopsInnerFirst(CgLoop& function) {
  std::vector<CgLoop*> order;
  // The flag tells whether a loop's children have been pushed already; a loop goes into the order
  // when it is popped for the second time.
  std::vector<std::pair<CgLoop*, bool>> pending;
  auto pushChildren = [&](CgLoop& loop) {
    std::vector<CgLoop*> children;
    for (CgLoop* child = loop.FirstChildLoop(); child; child = child->NextSiblingLoop()) children.push_back(child);
    // Pushing in reverse makes the first child come off the stack first. If the function holds A
    // and D, and A holds B and C, the order is B, C, A, D.
    for (auto child = children.rbegin(); child != children.rend(); ++child) pending.emplace_back(*child, false);
  };
  pushChildren(function);
  while (!pending.empty()) {
    auto [loop, expanded] = pending.back();
    pending.pop_back();
    if (expanded) {
      order.push_back(loop);
      continue;
    }
    pending.emplace_back(loop, true);
    pushChildren(*loop);
  }
  return order;
}

}  // namespace

CgBlockOrder::CgBlockOrder(CgFlowGraph& graph)
    : graph_(graph), next_(graph.BlockCount(), nullptr), previous_(graph.BlockCount(), nullptr) {
  // This copy of the starting order is what ArrangeFallThroughs walks while the links change.
  original_ = graph.ListOrder();
  first_ = original_.empty() ? nullptr : original_.front();
  // Writing the bound as i + 1 keeps an empty order from wrapping below zero. Block numbers must
  // be less than the block count, as they index both arrays.
  for (size_t i = 0; i + 1 < original_.size(); ++i) {
    next_[original_[i]->Number()] = original_[i + 1];
    previous_[original_[i + 1]->Number()] = original_[i];
  }
}

CgBasicBlock* CgBlockOrder::Next(const CgBasicBlock* block) const { return block ? next_[block->Number()] : nullptr; }

CgBasicBlock* CgBlockOrder::Previous(const CgBasicBlock* block) const {
  return block ? previous_[block->Number()] : nullptr;
}

CgBasicBlock* CgBlockOrder::Last() const {
  CgBasicBlock* last = first_;
  while (Next(last)) last = Next(last);
  return last;
}

// The chain must run from first to last along the next links. Its inner links are kept and its two
// outer ends cleared.
void CgBlockOrder::Unlink(CgBasicBlock* first, CgBasicBlock* last) {
  CgBasicBlock* before = Previous(first);
  CgBasicBlock* after = Next(last);
  if (before)
    next_[before->Number()] = after;
  else
    first_ = after;
  if (after) previous_[after->Number()] = before;
  previous_[first->Number()] = nullptr;
  next_[last->Number()] = nullptr;
}

void CgBlockOrder::MoveBefore(CgBasicBlock* block, CgBasicBlock* first, CgBasicBlock* last) {
  Unlink(first, last);
  // The neighbour is read after the unlinking, because the chain may have stood right in front of
  // the block. The block itself must not be in the chain. Moving D before B in A B C D gives A D B
  // C.
  CgBasicBlock* before = Previous(block);
  previous_[first->Number()] = before;
  if (before)
    next_[before->Number()] = first;
  else
    first_ = first;
  next_[last->Number()] = block;
  previous_[block->Number()] = last;
}

void CgBlockOrder::MoveAfter(CgBasicBlock* block, CgBasicBlock* first, CgBasicBlock* last) {
  Unlink(first, last);
  // As in MoveBefore, the neighbour is read once the chain is out; a chain already behind the
  // block returns to its place.
  CgBasicBlock* after = Next(block);
  next_[block->Number()] = first;
  previous_[first->Number()] = block;
  next_[last->Number()] = after;
  if (after) previous_[after->Number()] = last;
}

void CgBlockOrder::LayoutLoops(bool switchSafe) {
  if (CgLoop* function = graph_.FunctionLoop())
    for (CgLoop* loop : LoopsInnerFirst(*function)) PlaceLoop(*loop, switchSafe);
  // This pass also runs when the graph has no function loop.
  ArrangeFallThroughs();
}

bool CgBlockOrder::FindChain(CgBasicBlock* latch, const CgBasicBlock* header, bool switchSafe,
                             CgBasicBlock*& first) const {
  CgBasicBlock* after = Next(latch);
  // A latch that can already fall into the next block is left there, since moving it would lose
  // that.
  if (FallsInto(latch, after)) return false;
  if (switchSafe && PredecessorEndsWithSwitch(*latch)) return false;
  CgBasicBlock* chain = latch;
  for (CgBasicBlock* before = Previous(chain); before; before = Previous(chain)) {
    if (switchSafe && PredecessorEndsWithSwitch(*before)) break;
    // The chain grows backwards while each block can lead into the next one. It stops at a block
    // that could go on to the block behind the latch, because that block becomes its neighbour
    // once the chain is gone.
    if ((after && before->HasSuccessor(after)) || !before->HasSuccessor(chain)) break;
    // The chain would take the header along.
    if (before == header) return false;
    chain = before;
  }
  first = chain;
  return true;
}

void CgBlockOrder::PlaceLoop(CgLoop& loop, bool switchSafe) {
  CgBasicBlock* header = loop.Header();
  CgBasicBlock* before = Previous(header);
  // Nothing goes in front of the start block.
  if (!before) return;
  // Here the block in front is outside the loop or cannot fall into the header, so a latch chain
  // may take its place.
  if (before->LoopDepth() < header->LoopDepth() || !FallsInto(before, header)) {
    for (CgBasicBlock* latch : header->Predecessors()) {
      // A block that loops on itself has no chain to pull in front of itself: moving it before
      // itself would close the order into a ring.
      if (latch == before || latch == header || !InLoop(loop, *latch) || !IsSingleExit(*latch)) continue;
      CgBasicBlock* first = nullptr;
      // The start block heads the order, so testing the chain's first block is enough to keep it
      // from being moved.
      if (!FindChain(latch, header, switchSafe, first) || first == graph_.StartBlock()) continue;
      MoveBefore(header, first, latch);
      return;
    }
    return;
  }
  // From here on the block in front already falls into the header. It is moved when it belongs to
  // the loop and ends in two jumps, one of them to a block of lesser loop depth.
  if (before == header || !InLoop(loop, *before) || !EndsWithConditionalAndGoto(*before)) return;
  const CgRootCvm* last = before->LastRoot();
  CgRootCvm* jumps[2] = {const_cast<CgRootCvm*>(last->PreviousRoot()), const_cast<CgRootCvm*>(last)};
  bool leaves = false;
  for (CgRootCvm* jump : jumps) {
    const CgBasicBlock* target = jump->AsJump()->Target()->Block();
    if (target && target->LoopDepth() < header->LoopDepth()) leaves = true;
  }
  if (!leaves || before == graph_.StartBlock()) return;
  CgBasicBlock* behind = nullptr;
  // The block goes behind its highest-numbered predecessor other than itself; without one it
  // stays.
  for (CgBasicBlock* predecessor : before->Predecessors())
    if (predecessor != before && (!behind || predecessor->Number() > behind->Number())) behind = predecessor;
  if (behind) MoveAfter(behind, before, before);
}

void CgBlockOrder::ArrangeFallThroughs() {
  // The saved order is walked because the moves below change the links, and following those could
  // skip or repeat blocks.
  for (CgBasicBlock* block : original_) {
    CgBasicBlock* after = Next(block);
    if (FallsInto(block, after)) continue;
    for (CgBasicBlock* successor : block->Successors()) {
      // A successor that already has a block falling into it is left alone and the next one is
      // tried.
      if (FallsInto(Previous(successor), successor)) continue;
      // The chain takes in blocks that fall into each other, ending early at one that can fall
      // into the displaced block. In A X S T, where A leads to S, S to T and T to X, the chain S T
      // moves behind A and gives A S T X.
      CgBasicBlock* last = successor;
      while (FallsInto(last, Next(last)) && !FallsInto(last, after)) last = Next(last);
      // A chain that holds the block itself or the start block stays where it is.
      bool movable = last != block;
      for (CgBasicBlock* member = successor; movable; member = Next(member)) {
        if (member == block || member == graph_.StartBlock()) movable = false;
        if (member == last) break;
      }
      if (movable) MoveAfter(block, successor, last);
      // One candidate is tried for each block, whether or not it could be moved.
      break;
    }
  }
}

void CgBlockOrder::MoveExceptionCodeToEnd() {
  CgBasicBlock* last = Last();
  // Moved blocks land behind the old end, so the walk must stop there or it would visit them
  // again.
  CgBasicBlock* const stop = last;
  for (CgBasicBlock* block = first_; block;) {
    // The successor is read before the move changes it.
    CgBasicBlock* next = Next(block);
    if (block->IsExceptionCode() && block != graph_.StartBlock() && block != last) {
      MoveAfter(last, block, block);
      // Appending behind the block moved last keeps exception blocks in their relative order: A E
      // B F, with E and F as exception code, first becomes A B F E and, when F is reached, A B E
      // F.
      last = block;
    }
    if (block == stop) break;
    block = next;
  }
}

CgBasicBlock* CgBlockOrder::Apply() {
  CgBasicBlock* last = nullptr;
  for (CgBasicBlock* block = first_; block; block = Next(block)) {
    // The final block gets a null link, which ends the list. An empty order writes nothing and
    // returns null.
    block->SetNext(Next(block));
    last = block;
  }
  return last;
}
