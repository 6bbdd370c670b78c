// The loops of a function: the natural loops of the back edges found bottom-up over the
// dominator tree, so that inner loops are numbered first, nested under one another and under
// the whole-function loop.
#include "compiler_core/codegen/flow/CgFlowGraph.h"

namespace {

using Tree = CgBasicBlock::Tree;

void PushMember(CgLoop& loop, CgBasicBlock& block) {
  block.SetLoop(&loop);
  block.SetNextMember(loop.FirstMember());
  loop.SetFirstMember(&block);
}

void ReverseMembers(CgLoop& loop) {
  CgBasicBlock* reversed = nullptr;
  for (CgBasicBlock* block = loop.FirstMember(); block;) {
    CgBasicBlock* next = block->NextMember();
    block->SetNextMember(reversed);
    reversed = block;
    block = next;
  }
  loop.SetFirstMember(reversed);
}

// The dominator tree below `root`, children before their parent.
std::vector<CgBasicBlock*> PostOrder(Tree* root) {
  std::vector<CgBasicBlock*> order;
  std::vector<std::pair<Tree*, bool>> pending{{root, false}};
  while (!pending.empty()) {
    auto [node, expanded] = pending.back();
    pending.pop_back();
    if (expanded) {
      order.push_back(node->TheBlock());
      continue;
    }
    pending.emplace_back(node, true);
    std::vector<Tree*> children;
    for (Tree* child = node->FirstChild(); child; child = child->NextSibling()) children.push_back(child);
    for (auto child = children.rbegin(); child != children.rend(); ++child) pending.emplace_back(*child, false);
  }
  return order;
}

// The blocks that reach the latch without passing the header join the header's loop; a loop
// met on the way is nested into it whole.
void CollectBody(CgLoop& loop, CgBasicBlock& latch) {
  const Tree* header = loop.Header()->DominatorNode();
  std::vector<CgBasicBlock*> pending{&latch};
  while (!pending.empty()) {
    CgBasicBlock* block = pending.back();
    pending.pop_back();
    // A block the header does not dominate (one the start does not reach) is no part of it.
    if (!block->DominatorNode() || !header->Contains(block->DominatorNode())) continue;
    if (!block->Loop()) {
      PushMember(loop, *block);
      for (CgBasicBlock* predecessor : block->Predecessors()) pending.push_back(predecessor);
      continue;
    }
    CgLoop* outermost = block->Loop()->Outermost();
    if (outermost == &loop) continue;
    outermost->AttachToParent(&loop);
    for (CgBasicBlock* predecessor : outermost->Header()->Predecessors()) pending.push_back(predecessor);
  }
}

void ReverseAllChildren(CgLoop& root) {
  std::vector<Tree*> pending{&root};
  while (!pending.empty()) {
    Tree* node = pending.back();
    pending.pop_back();
    node->ReverseChildren();
    for (Tree* child = node->FirstChild(); child; child = child->NextSibling()) pending.push_back(child);
  }
}

}  // namespace

void CgFlowGraph::FindLoops() {
  int32_t number = 0;
  for (CgBasicBlock* header : PostOrder(start_->DominatorNode())) {
    const Tree* node = header->DominatorNode();
    for (CgBasicBlock* latch : header->Predecessors()) {
      if (!latch->DominatorNode() || !node->Contains(latch->DominatorNode())) continue;
      if (!header->Loop()) PushMember(*new CgLoop(header, ++number), *header);
      CgLoop& loop = *header->Loop();
      CollectBody(loop, *latch);
      ReverseMembers(loop);
    }
  }
  functionLoop_ = std::make_unique<CgLoop>(start_, ++number);
  CgLoop& function = *functionLoop_;
  for (CgBasicBlock* block = firstForward_; block; block = block->NextForward()) {
    if (!block->Loop()) PushMember(function, *block);
    CgLoop* loop = block->Loop();
    if (loop == &function || loop->Header() != block) continue;
    if (!loop->Parent()) loop->AttachToParent(&function);
    loop->InsertIntoParent();
  }
  ReverseAllChildren(function);
}
