// A basic block of a function's forest and the loops of the flow graph. A block holds a doubly
// linked list of root trees and owns them; its successors follow from its last roots (the
// targets of a goto and the conditional jumps before it, the targets of a switch, or the block
// it falls through to), and the flow graph fills in its orders, dominator nodes and loop. A
// loop is a node of the loop nesting tree headed by its header block, numbered by creation.
#pragma once

#include "compiler_core/codegen/CgBlockTree.h"

#include <cstdint>
#include <vector>

class CgLabelCvm;
class CgLoop;
class CgRootCvm;

class CgBasicBlock {
 public:
  using Tree = CgBlockTree<CgBasicBlock>;

  explicit CgBasicBlock(uint32_t number) : number_(number) {}
  CgBasicBlock(const CgBasicBlock&) = delete;
  CgBasicBlock& operator=(const CgBasicBlock&) = delete;
  // Deletes the roots that are not labels; the flow graph deletes the labels after every block.
  ~CgBasicBlock();

  uint32_t Number() const { return number_; }
  CgRootCvm* FirstRoot() const { return first_; }
  CgRootCvm* LastRoot() const { return last_; }
  bool IsEmpty() const { return !first_; }
  // The label the block starts with, or null.
  CgLabelCvm* FirstLabel() const;

  // The root list. A root that leaves the list is the caller's.
  void Append(CgRootCvm* root);
  void InsertBefore(CgRootCvm* at, CgRootCvm* root);
  void InsertAfter(CgRootCvm* at, CgRootCvm* root);
  void Remove(CgRootCvm* root);
  // `replacement` takes the place of `old`, which leaves the list.
  void Replace(CgRootCvm* old, CgRootCvm* replacement);
  // Exchanges the places of two roots of this block.
  void Swap(CgRootCvm* a, CgRootCvm* b);

  // Distinct successors in order: the targets of the trailing jumps, then the block fallen
  // through to; a switch's default before its cases; an exception switch's entries in order.
  std::vector<CgBasicBlock*> Successors() const;
  bool HasSuccessor(const CgBasicBlock* block) const;
  // Whether a root of this kind may follow the block's last root: after a conditional jump only
  // another one or a goto may, since the successors count only the jumps that end the block.
  bool TakesAfterItsJumps(int32_t kind) const;
  // Set by the flow graph when it orders the blocks: the blocks that name this one as a
  // successor, in list order.
  const std::vector<CgBasicBlock*>& Predecessors() const { return predecessors_; }
  std::vector<CgBasicBlock*>& MutablePredecessors() { return predecessors_; }
  // The block that follows this one when its last root does not leave it; the factory sets it.
  CgBasicBlock* FallThrough() const { return fallThrough_; }
  void SetFallThrough(CgBasicBlock* block) { fallThrough_ = block; }

  // The number of real loops around the block: 0 outside every loop.
  int32_t LoopDepth() const;

  Tree* DominatorNode() const { return dominator_; }
  void SetDominatorNode(Tree* node) { dominator_ = node; }
  Tree* PostDominatorNode() const { return postDominator_; }
  void SetPostDominatorNode(Tree* node) { postDominator_ = node; }
  bool ExitOnly() const { return exitOnly_ != 0; }
  void SetExitOnly(bool exitOnly) { exitOnly_ = exitOnly ? 1 : 0; }
  CgBasicBlock* Next() const { return next_; }
  void SetNext(CgBasicBlock* block) { next_ = block; }
  CgBasicBlock* NextForward() const { return nextForward_; }
  void SetNextForward(CgBasicBlock* block) { nextForward_ = block; }
  CgBasicBlock* NextBackward() const { return nextBackward_; }
  void SetNextBackward(CgBasicBlock* block) { nextBackward_ = block; }
  CgBasicBlock* NextMember() const { return nextMember_; }
  void SetNextMember(CgBasicBlock* block) { nextMember_ = block; }
  CgLoop* Loop() const { return loop_; }
  void SetLoop(CgLoop* loop) { loop_ = loop; }
  bool IsExceptionCode() const { return exceptionCode_ != 0; }
  void SetExceptionCode(bool exceptionCode) { exceptionCode_ = exceptionCode ? 1 : 0; }

 private:
  void Link(CgRootCvm* previous, CgRootCvm* root, CgRootCvm* next);

  Tree* dominator_ = nullptr;
  Tree* postDominator_ = nullptr;
  uint8_t exitOnly_ = 0;
  CgBasicBlock* next_ = nullptr;
  CgBasicBlock* nextForward_ = nullptr;
  CgBasicBlock* nextBackward_ = nullptr;
  CgBasicBlock* nextMember_ = nullptr;
  CgLoop* loop_ = nullptr;
  uint32_t number_;
  CgRootCvm* first_ = nullptr;
  CgRootCvm* last_ = nullptr;
  uint8_t exceptionCode_ = 0;
  CgBasicBlock* fallThrough_ = nullptr;
  std::vector<CgBasicBlock*> predecessors_;
};

// A loop: its header is the tree node's block, its number (1, 2, ... in the order the loops
// are found, inner loops first) the node's order. The whole function is the outermost loop.
class CgLoop final : public CgBlockTree<CgBasicBlock> {
 public:
  CgLoop(CgBasicBlock* header, int32_t number) : CgBlockTree(header, number) {}

  int32_t Number() const { return Order(); }
  CgBasicBlock* Header() const { return TheBlock(); }
  CgLoop* ParentLoop() const { return static_cast<CgLoop*>(Parent()); }
  CgLoop* FirstChildLoop() const { return static_cast<CgLoop*>(FirstChild()); }
  CgLoop* NextSiblingLoop() const { return static_cast<CgLoop*>(NextSibling()); }
  // The member chain through the blocks' next-member links.
  CgBasicBlock* FirstMember() const { return firstMember_; }
  void SetFirstMember(CgBasicBlock* block) { firstMember_ = block; }
  // The number of loops around this one.
  int32_t Depth() const;
  // The loop at the top of the parent chain (this one when it has no parent).
  CgLoop* Outermost();

 private:
  CgBasicBlock* firstMember_ = nullptr;
};
