// The trees the control flow computes over a function's blocks: a BlockTree node per block in
// the dominator and post-dominator trees, and a GoLoop node per loop in the loop tree (the
// root loop stands for the whole function). A node owns its children; every tree is rebuilt
// from scratch after a change of the block graph, never patched.
#pragma once

#include "compiler_core/optimizer/blocktrees/GoLoopInfo.h"
#include "compiler_core/optimizer/ir/GoBlock.h"

#include <cstdint>
#include <memory>
#include <vector>

class BlockTree : public GoTreeNode {
public:
  BlockTree(GoBasicBlock* block, int32_t order) : GoTreeNode(nullptr, order), block_(block) {}
  BlockTree(const BlockTree&) = delete;
  BlockTree& operator=(const BlockTree&) = delete;
  // Deletes the whole subtree; deep trees are taken apart without recursion.
  ~BlockTree() override;

  GoBasicBlock* Block() const { return block_; }
  BlockTree* Parent() const { return static_cast<BlockTree*>(GoTreeNode::Parent()); }
  BlockTree* FirstChild() const { return firstChild_; }
  BlockTree* NextSibling() const { return nextSibling_; }
  // The tree order: in the dominator trees 0 for the first block of the order and one less
  // for each later one; in the loop tree the loop number. An ancestor's order is never below
  // its descendants'.
  int32_t Order() const { return Number(); }

  // Sets the parent; the node must not be in a child list yet.
  void AttachToParent(BlockTree* parent);
  // Links the node at the front of its parent's child list (nothing without a parent).
  void InsertChild();
  // Reverses the child list of this node, or of every node of its subtree.
  void ReverseChildren();
  void ReverseChildrenOfSubtree();
  // The nearest common ancestor; null when the two nodes share none.
  static BlockTree* CommonAncestor(BlockTree* a, BlockTree* b);
  // The blocks of the subtree, children before their parents, siblings in list order.
  std::vector<GoBasicBlock*> PostOrderBlocks() const;

private:
  GoBasicBlock* block_;
  BlockTree* firstChild_ = nullptr;
  BlockTree* nextSibling_ = nullptr;
};


class GoLoop final : public BlockTree {
public:
  GoLoop(GoBasicBlock* header, int32_t number) : BlockTree(header, number) {}

  GoBasicBlock* Header() const { return Block(); }
  GoLoop* Parent() const { return static_cast<GoLoop*>(BlockTree::Parent()); }
  GoLoop* FirstChild() const { return static_cast<GoLoop*>(BlockTree::FirstChild()); }
  GoLoop* NextSibling() const { return static_cast<GoLoop*>(BlockTree::NextSibling()); }
  GoLoopInfo* Attachment() const { return attachment_.get(); }
  void Attach(std::unique_ptr<GoLoopInfo> attachment) { attachment_ = std::move(attachment); }

private:
  std::unique_ptr<GoLoopInfo> attachment_;
};

// The nodes of a tree in postorder: the leftmost leaf first, a node after its last child.
std::vector<BlockTree*> GoPostorder(BlockTree* root);

// The block's nodes in the dominator and post-dominator trees; null when not computed.
inline BlockTree* GoDominatorNode(const GoBasicBlock* block) {
  return static_cast<BlockTree*>(block->DominatorNode());
}
// The block's immediate dominator; null for the entry block or when the tree is not computed.
inline GoBasicBlock* GoImmediateDominator(const GoBasicBlock* block) {
  const BlockTree* node = GoDominatorNode(block);
  const BlockTree* parent = node ? node->Parent() : nullptr;
  return parent ? parent->Block() : nullptr;
}
inline BlockTree* GoPostDominatorNode(const GoBasicBlock* block) {
  return static_cast<BlockTree*>(block->PostDominatorNode());
}
// How many loops enclose the block (the loop tree's root, the whole function, not counted).
inline int32_t GoLoopDepth(const GoBasicBlock* block) {
  int32_t depth = 0;
  for (const GoLoop* loop = block ? block->Loop() : nullptr; loop && loop->Parent(); loop = loop->Parent()) ++depth;
  return depth;
}