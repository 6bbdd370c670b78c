// Natural loops over the dominator tree, found with explicit stacks in the order a recursive
// walk visits the blocks: headers in postorder of the dominator tree, loop bodies from the back
// edge backwards over predecessors.
#include "compiler_core/optimizer/blocktrees/GoLoopTree.h"

#include "compiler_core/optimizer/blocktrees/GoBlockTree.h"
#include "compiler_core/optimizer/ir/GoBlockFlow.h"

#include <vector>

namespace {

std::vector<GoBasicBlock*> PredecessorsOf(const GoBasicBlock* block) {
  std::vector<GoBasicBlock*> blocks;
  for (auto it = GoPredecessorIterator::Begin(block); GoBasicBlock* previous = it.Current(); it.Next())
    blocks.push_back(previous);
  return blocks;
}

GoLoop* Outermost(GoLoop* loop) {
  while (loop->Parent()) loop = loop->Parent();
  return loop;
}

// Adds `start` and what reaches it to the loop of `header`: a block of no loop yet joins the
// loop and goes to the front of its body list once its predecessors are in; a block of
// another loop brings that loop's outermost loop in as an inner loop.
void AddBlock(GoBasicBlock* header, GoBasicBlock* start) {
  GoLoop* loop = header->Loop();
  struct Frame {
    GoBasicBlock* joined;
    std::vector<GoBasicBlock*> predecessors;
    size_t next;
  };
  std::vector<Frame> stack;
  auto enter = [&](GoBasicBlock* block) {
    if (GoLoop* own = block->Loop()) {
      if (own == loop) return;
      GoLoop* outermost = Outermost(own);
      if (outermost == loop) return;
      outermost->AttachToParent(loop);
      stack.push_back({nullptr, PredecessorsOf(outermost->Header()), 0});
      return;
    }
    block->SetLoop(loop);
    stack.push_back({block, PredecessorsOf(block), 0});
  };
  enter(start);
  while (!stack.empty()) {
    Frame& frame = stack.back();
    if (frame.next < frame.predecessors.size()) {
      GoBasicBlock* previous = frame.predecessors[frame.next++];
      enter(previous);
      continue;
    }
    if (GoBasicBlock* joined = frame.joined) {
      joined->SetLoopNext(header->LoopNext());
      header->SetLoopNext(joined);
    }
    stack.pop_back();
  }
}

// Reverses the body list after the header, which stays first.
void ReverseBody(GoBasicBlock* header) {
  GoBasicBlock* reversed = nullptr;
  for (GoBasicBlock* block = header->LoopNext(); block;) {
    GoBasicBlock* next = block->LoopNext();
    block->SetLoopNext(reversed);
    reversed = block;
    block = next;
  }
  header->SetLoopNext(reversed);
}

}  // namespace

GoLoop* GoBuildLoopTree(GoBasicBlock* entry) {
  int32_t number = 0;
  for (BlockTree* node : GoPostorder(GoDominatorNode(entry))) {
    GoBasicBlock* header = node->Block();
    for (GoBasicBlock* latch : PredecessorsOf(header)) {
      if (!GoTreeNode::IsAncestorOf(node, latch->DominatorNode())) continue;
      if (!header->Loop()) header->SetLoop(new GoLoop(header, ++number));
      AddBlock(header, latch);
      ReverseBody(header);
    }
  }
  auto* root = new GoLoop(entry, ++number);
  entry->SetLoop(root);
  for (GoBasicBlock* block = entry->ForwardNext(); block; block = block->ForwardNext()) {
    GoLoop* loop = block->Loop();
    if (!loop) {
      block->SetLoop(root);
      block->SetLoopNext(entry->LoopNext());
      entry->SetLoopNext(block);
    } else if (loop->Header() == block) {
      if (!loop->Parent()) loop->AttachToParent(root);
      loop->InsertChild();
    }
  }
  root->ReverseChildrenOfSubtree();
  return root;
}
