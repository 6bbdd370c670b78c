// Tree nodes: linking into the child lists, reversing them, the common ancestor, and the
// deletion of a whole tree.
#include "compiler_core/optimizer/blocktrees/GoBlockTree.h"

#include "compiler_core/optimizer/ir/GoFailures.h"

#include <utility>
#include <vector>

// Takes the subtree apart with an explicit worklist, so stack use does not grow with the depth of
// the tree.
BlockTree::~BlockTree() {
  std::vector<BlockTree*> doomed;
  for (BlockTree* child = firstChild_; child; child = child->nextSibling_) doomed.push_back(child);
  firstChild_ = nullptr;
  while (!doomed.empty()) {
    BlockTree* node = doomed.back();
    doomed.pop_back();
    for (BlockTree* child = node->firstChild_; child; child = child->nextSibling_) doomed.push_back(child);
    // The children are already queued. Clearing the link makes the nested destructor find an empty
    // list; otherwise it would delete them a second time.
    node->firstChild_ = nullptr;
    delete node;
  }
}

std::vector<GoBasicBlock*> BlockTree::PostOrderBlocks() const {
  std::vector<GoBasicBlock*> order;
  // Each entry is a node and the child to visit next.
  std::vector<std::pair<const BlockTree*, const BlockTree*>> stack{{this, firstChild_}};
  while (!stack.empty()) {
    auto& [node, child] = stack.back();
    if (!child) {
      order.push_back(node->block_);
      stack.pop_back();
      continue;
    }
    // `child` refers into the stack's storage, which push_back may reallocate, so the node is
    // copied and the cursor advanced before the push.
    const BlockTree* next = child;
    child = child->nextSibling_;
    stack.push_back({next, next->firstChild_});
  }
  return order;
}

void BlockTree::AttachToParent(BlockTree* parent) {
  // The builders may call this repeatedly while parents still change, because sibling links are
  // set only later by InsertChild.
  if (nextSibling_) GoInternalError("BlockTree::attach_to_parent", "Already inserted");
  SetParentNode(parent);
}

void BlockTree::InsertChild() {
  BlockTree* parent = Parent();
  if (!parent) return;
  if (nextSibling_) GoInternalError("BlockTree::insert child", "Already inserted");
  // Front insertion leaves siblings backwards: inserting 1, 2, 3 gives 3, 2, 1. The dominator and
  // loop builders restore the order with ReverseChildrenOfSubtree.
  nextSibling_ = parent->firstChild_;
  parent->firstChild_ = this;
}

void BlockTree::ReverseChildren() {
  BlockTree* reversed = nullptr;
  for (BlockTree* child = firstChild_; child;) {
    BlockTree* next = child->nextSibling_;
    child->nextSibling_ = reversed;
    reversed = child;
    child = next;
  }
  firstChild_ = reversed;
}

void BlockTree::ReverseChildrenOfSubtree() {
  std::vector<BlockTree*> work{this};
  while (!work.empty()) {
    BlockTree* node = work.back();
    work.pop_back();
    node->ReverseChildren();
    for (BlockTree* child = node->firstChild_; child; child = child->nextSibling_) work.push_back(child);
  }
}

BlockTree* BlockTree::CommonAncestor(BlockTree* a, BlockTree* b) {
  while (a && b && a != b) {
    // Both orders are read before either node moves. The lower one cannot be an ancestor of the
    // other, so it climbs: with -5 and -3, `a` moves up. Equal orders move both.
    const int32_t orderA = a->Order(), orderB = b->Order();
    if (orderA <= orderB) a = a->Parent();
    if (orderB <= orderA) b = b->Parent();
  }
  return a == b ? a : nullptr;
}

std::vector<BlockTree*> GoPostorder(BlockTree* root) {
  std::vector<BlockTree*> order;
  // The root must not be null. For a root with leaves A and B the result is A, B, root.
  std::vector<std::pair<BlockTree*, BlockTree*>> stack{{root, root->FirstChild()}};
  while (!stack.empty()) {
    auto& [node, child] = stack.back();
    if (child) {
      BlockTree* next = child;
      child = child->NextSibling();
      stack.push_back({next, next->FirstChild()});
      continue;
    }
    order.push_back(node);
    stack.pop_back();
  }
  return order;
}
