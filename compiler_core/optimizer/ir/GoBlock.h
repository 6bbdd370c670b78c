// A basic block: its number, its list of roots, its place in the function's chain of blocks
// and in the forward order, its nodes in the dominator and post-dominator trees, and the
// marks of the control-flow passes. The flow iterators (GoBlockFlow.h) build on it.
#pragma once

#include "compiler_core/optimizer/ir/GoCvmList.h"

#include <cstdint>

class GoFunction;
class GoRootCvm;

// A node of a block tree (dominator, post-dominator and loop trees): every ancestor's order
// number is at least that of each of its descendants.
class GoTreeNode {
public:
  GoTreeNode(GoTreeNode* parent, int32_t number) : parent_(parent), number_(number) {}
  virtual ~GoTreeNode() = default;
  GoTreeNode* Parent() const { return parent_; }
  int32_t Number() const { return number_; }
  // Whether `a` is `b` or one of its ancestors.
  static bool IsAncestorOf(const GoTreeNode* a, const GoTreeNode* b);

private:
  GoTreeNode* parent_;
  int32_t number_;
};

class GoBasicBlock {
public:
  explicit GoBasicBlock(int32_t number) : number_(number) {}
  // Takes the chain of roots that `roots` heads (which may be null), makes each root point
  // to this block, and links the block into the chain right after `previous` when given.
  GoBasicBlock(GoRootCvm* roots, GoBasicBlock* previous, int32_t number);
  GoBasicBlock(const GoBasicBlock&) = delete;
  GoBasicBlock& operator=(const GoBasicBlock&) = delete;

  int32_t Number() const { return number_; }
  GoCvmList& Roots() { return roots_; }
  const GoCvmList& Roots() const { return roots_; }
  GoBasicBlock* NextBlock() const { return next_; }
  void SetNextBlock(GoBasicBlock* next) { next_ = next; }
  uint8_t Flags() const { return flags_; }
  void SetFlags(uint8_t flags) { flags_ = flags & 7; }
  // The next block of the forward order; null for the last (the exit) and for blocks the
  // order did not reach.
  GoBasicBlock* ForwardNext() const { return forwardNext_; }
  void SetForwardNext(GoBasicBlock* next) { forwardNext_ = next; }
  GoTreeNode* DominatorNode() const { return dominatorNode_; }
  GoTreeNode* PostDominatorNode() const { return postDominatorNode_; }
  void SetTreeNodes(GoTreeNode* dominator, GoTreeNode* postDominator) {
    dominatorNode_ = dominator;
    postDominatorNode_ = postDominator;
  }

  // The number of successors the closing statement gives.
  static uint64_t Successors(const GoBasicBlock* block);
  // Whether the block is the only block between a two-way branch and the join.
  static bool IsConditionalArm(const GoBasicBlock* block);
  // Whether `a` post-dominates `b` (or is it).
  static bool IsAncestorOf(const GoBasicBlock* a, const GoBasicBlock* b);
  // Right after the forward order was computed: removes every block it did not reach but
  // the exit block; answers whether one was removed.
  static bool RemoveUnreachableCode(GoBasicBlock* first, GoBasicBlock* exit, GoFunction& function);

private:
  GoTreeNode* dominatorNode_ = nullptr;
  GoTreeNode* postDominatorNode_ = nullptr;
  int32_t number_;
  GoCvmList roots_;
  GoBasicBlock* next_ = nullptr;
  GoBasicBlock* forwardNext_ = nullptr;
  uint8_t flags_ = 0;
};
