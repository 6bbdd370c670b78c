// A routine's basic blocks in their chain order. The list owns its blocks and numbers them
// in creation order from 1 (number 0 names no block, and the number of a removed block is
// never handed out again); the control flow and the passes that make code of their own
// (the inliner's landing blocks) add blocks through it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class GoBasicBlock;
class GoRootCvm;

class GoBlockList {
public:
  GoBlockList();
  GoBlockList(const GoBlockList&) = delete;
  GoBlockList& operator=(const GoBlockList&) = delete;
  ~GoBlockList();

  GoBasicBlock* First() const { return first_; }
  // A block holding the chain of roots that `roots` heads (may be null), linked into the
  // chain right after `previous`, or at its front without one.
  GoBasicBlock* NewBlock(GoRootCvm* roots, GoBasicBlock* previous);
  // A block at the end of the chain holding the chain of roots that `roots` heads.
  GoBasicBlock* Append(GoRootCvm* roots);
  // Splits the chain of roots, which starts with a label, into blocks at each label and
  // places them, in order, directly before `block`.
  void InsertBlocksBefore(GoRootCvm* roots, GoBasicBlock* block);
  // The block of a number; null for a number never made or a block removed.
  GoBasicBlock* ByNumber(int32_t number) const;
  // Deletes a block taken out of the chain, with its statements, and clears its number.
  void Remove(GoBasicBlock* block);
  // Deletes every block, in chain order first, with its statements; numbers start again at 1.
  void Clear();
  // The number the next block gets: every number below it was handed out.
  int32_t NumberCount() const { return static_cast<int32_t>(blocks_.size()); }

private:
  // The block whose next is `block`; null for the first.
  GoBasicBlock* Before(const GoBasicBlock* block) const;

  std::vector<std::unique_ptr<GoBasicBlock>> blocks_;
  GoBasicBlock* first_ = nullptr;
};
