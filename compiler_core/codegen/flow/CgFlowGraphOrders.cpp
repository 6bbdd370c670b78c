// Predecessors, the forward and backward depth-first orders, and the dominator and
// post-dominator trees, computed iteratively over the orders until nothing changes.
#include "compiler_core/codegen/flow/CgFlowGraph.h"

#include "compiler_core/util/FatalGeneralError.h"

namespace {

using Tree = CgBasicBlock::Tree;

// Depth-first pre-order from `from` over `next`, chaining the blocks through `link`.
template <class Next, class Link>
void Walk(CgBasicBlock* from, std::vector<bool>& visited, Next next, Link link, CgBasicBlock*& previous,
          CgBasicBlock*& first) {
  std::vector<CgBasicBlock*> pending{from};
  while (!pending.empty()) {
    CgBasicBlock* block = pending.back();
    pending.pop_back();
    if (visited[block->Number()]) continue;
    visited[block->Number()] = true;
    if (previous)
      link(previous, block);
    else
      first = block;
    previous = block;
    const std::vector<CgBasicBlock*> following = next(block);
    for (auto it = following.rbegin(); it != following.rend(); ++it)
      if (!visited[(*it)->Number()]) pending.push_back(*it);
  }
}

// The meeting point of every qualifying neighbour, when it lies above the block in the order.
template <class Qualifies>
Tree* MeetingPoint(const Tree& node, const std::vector<CgBasicBlock*>& neighbours, Tree* (CgBasicBlock::*tree)() const,
                   Qualifies qualifies) {
  Tree* meeting = nullptr;
  bool any = false;
  for (CgBasicBlock* neighbour : neighbours) {
    Tree* other = (neighbour->*tree)();
    if (!other || !qualifies(*other)) continue;
    meeting = any ? Tree::CommonAncestor(meeting, other) : other;
    any = true;
    if (!meeting) break;
  }
  return meeting && meeting->Order() > node.Order() ? meeting : nullptr;
}

// Enters every node of a finished tree among its parent's children, in the order of the
// blocks; a node without a parent is a root.
template <class Next>
void LinkTree(CgBasicBlock* first, Next next, Tree* (CgBasicBlock::*tree)() const, std::vector<Tree*>& roots) {
  for (CgBasicBlock* block = first; block; block = next(block)) {
    Tree* node = (block->*tree)();
    if (node->Parent())
      node->InsertIntoParent();
    else
      roots.push_back(node);
  }
  for (CgBasicBlock* block = first; block; block = next(block)) (block->*tree)()->ReverseChildren();
}

}  // namespace

void CgFlowGraph::OrderBlocks() {
  for (const auto& block : blocks_) {
    block->MutablePredecessors().clear();
    block->SetNextForward(nullptr);
    block->SetNextBackward(nullptr);
  }
  for (CgBasicBlock* block = start_; block; block = block->Next())
    for (CgBasicBlock* successor : block->Successors()) successor->MutablePredecessors().push_back(block);

  const uint32_t count = BlockCount();
  std::vector<bool> visited(count, false);
  CgBasicBlock* previous = nullptr;
  firstForward_ = nullptr;
  auto successors = [](CgBasicBlock* block) { return block->Successors(); };
  auto forward = [](CgBasicBlock* a, CgBasicBlock* b) { a->SetNextForward(b); };
  if (start_) Walk(start_, visited, successors, forward, previous, firstForward_);
  for (uint32_t number = 0; number < count; ++number)
    if (!visited[number]) Walk(Block(number), visited, successors, forward, previous, firstForward_);

  visited.assign(count, false);
  previous = nullptr;
  firstBackward_ = nullptr;
  auto predecessors = [](CgBasicBlock* block) { return block->Predecessors(); };
  auto backward = [](CgBasicBlock* a, CgBasicBlock* b) { a->SetNextBackward(b); };
  if (exit_) Walk(exit_, visited, predecessors, backward, previous, firstBackward_);
  for (uint32_t number = count; number-- > 0;)
    if (!visited[number]) Walk(Block(number), visited, predecessors, backward, previous, firstBackward_);
}

void CgFlowGraph::BuildDominators() {
  if (!start_) FatalGeneralError("initial can't be zero");
  int32_t order = 0;
  for (CgBasicBlock* block = firstForward_; block; block = block->NextForward())
    block->SetDominatorNode(new Tree(block, order--));
  Tree* startNode = start_->DominatorNode();
  auto placed = [startNode](const Tree& node) { return node.Parent() || &node == startNode; };
  for (bool changed = true; changed;) {
    changed = false;
    for (CgBasicBlock* block = firstForward_; block; block = block->NextForward()) {
      if (block == start_) continue;
      Tree* node = block->DominatorNode();
      Tree* dominator = MeetingPoint(*node, block->Predecessors(), &CgBasicBlock::DominatorNode, placed);
      if (!dominator || dominator == node->Parent()) continue;
      node->AttachToParent(dominator);
      changed = true;
    }
  }
  LinkTree(firstForward_, [](CgBasicBlock* block) { return block->NextForward(); }, &CgBasicBlock::DominatorNode,
           dominatorRoots_);
}

void CgFlowGraph::BuildPostDominators() {
  if (!exit_) FatalGeneralError("final can't be zero");
  int32_t order = 0;
  for (CgBasicBlock* block = firstBackward_; block; block = block->NextBackward())
    block->SetPostDominatorNode(new Tree(block, order--));
  Tree* exitNode = exit_->PostDominatorNode();
  auto placed = [exitNode](const Tree& node) { return node.Parent() || &node == exitNode; };
  for (bool changed = true; changed;) {
    changed = false;
    for (CgBasicBlock* block = firstBackward_; block; block = block->NextBackward()) {
      if (block == exit_) continue;
      Tree* node = block->PostDominatorNode();
      Tree* dominator = MeetingPoint(*node, block->Successors(), &CgBasicBlock::PostDominatorNode, placed);
      // A block that reaches the exit through no successor (yet) hangs below the exit.
      const bool exitOnly = !dominator;
      if (exitOnly) dominator = exitNode;
      if (dominator == node->Parent()) continue;
      node->AttachToParent(dominator);
      block->SetExitOnly(exitOnly);
      changed = true;
    }
  }
  LinkTree(firstBackward_, [](CgBasicBlock* block) { return block->NextBackward(); },
           &CgBasicBlock::PostDominatorNode, postDominatorRoots_);
}

void CgFlowGraph::ClearLoopData() {
  for (Tree* root : dominatorRoots_) delete root;
  for (Tree* root : postDominatorRoots_) delete root;
  dominatorRoots_.clear();
  postDominatorRoots_.clear();
  functionLoop_.reset();
  for (const auto& block : blocks_) {
    block->SetDominatorNode(nullptr);
    block->SetPostDominatorNode(nullptr);
    block->SetNextForward(nullptr);
    block->SetNextBackward(nullptr);
    block->SetLoop(nullptr);
    block->SetNextMember(nullptr);
  }
}

void CgFlowGraph::RecomputeLoopData() {
  ClearLoopData();
  OrderBlocks();
  BuildDominators();
  BuildPostDominators();
  FindLoops();
}
