// A basic block: its number, its list of roots, its place in the function's chain of blocks
// and in the forward and backward orders, its nodes in the dominator and post-dominator trees,
// its loop, and the marks of the control-flow passes. The flow iterators (GoBlockFlow.h)
// build on it.
#pragma once

#include "compiler_core/optimizer/ir/GoCvmList.h"

#include <cstdint>

class GoFunction;
class GoLoop;
class GoPredecessorIterator;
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

protected:
  void SetParentNode(GoTreeNode* parent) { parent_ = parent; }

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
  // Marks 0 and 1 keep a block from being merged or bypassed; mark 2 says it changed.
  bool HasMark(int bit) const { return flags_ & (1u << bit); }
  void SetMark(int bit, bool on) { SetFlags(on ? flags_ | (1u << bit) : flags_ & ~(1u << bit)); }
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
  // The next block of the backward order.
  GoBasicBlock* BackwardNext() const { return backwardNext_; }
  void SetBackwardNext(GoBasicBlock* next) { backwardNext_ = next; }
  // The innermost loop holding the block, and the next block of that loop's body list.
  GoLoop* Loop() const { return loop_; }
  void SetLoop(GoLoop* loop) { loop_ = loop; }
  GoBasicBlock* LoopNext() const { return loopNext_; }
  void SetLoopNext(GoBasicBlock* next) { loopNext_ = next; }
  // The post-dominator tree took the exit block as the block's post-dominator: no path leads
  // from the block to the exit.
  bool NoExitPath() const { return noExitPath_; }
  void SetNoExitPath(bool on) { noExitPath_ = on; }
  // Forgets the orders, trees and loop computed over the blocks.
  void ClearFlowFields();

  // The root after (before) `root` in the block; null after the last (before the first).
  GoRootCvm* NextRoot(const GoRootCvm* root) const;
  GoRootCvm* PrevRoot(const GoRootCvm* root) const;
  // The statement that closes the block; null for an empty block.
  GoRootCvm* LastRoot() const;
  // The blocks whose transfers target this block's label (GoBlockFlow.h).
  GoPredecessorIterator Predecessors() const;

  // The number of successors the closing statement gives.
  static uint64_t Successors(const GoBasicBlock* block);
  // The one block whose transfers reach the block; null when none or several do.
  static GoBasicBlock* OnlyPredecessor(const GoBasicBlock* block);
  // Whether the block is the only block between a two-way branch and the join.
  static bool IsConditionalArm(const GoBasicBlock* block);
  // Whether `a` post-dominates `b` (or is it); false when either has no tree node.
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
  GoBasicBlock* backwardNext_ = nullptr;
  GoBasicBlock* loopNext_ = nullptr;
  GoLoop* loop_ = nullptr;
  bool noExitPath_ = false;
  uint8_t flags_ = 0;
};
