// The control flow between basic blocks, which keeps no lists of its own: a block's
// predecessors are the users of the label that starts it, its successors are read off the
// root that closes it.
#pragma once

#include "compiler_core/optimizer/ir/GoLink.h"

#include <cstddef>
#include <cstdint>

class GoBasicBlock;
class GoCaseLabel;
class GoRootCvm;

// The number of uses of the label that starts the block, counted up to `limit`; 0 without a
// label.
uint32_t GoCountUses(const GoBasicBlock* block, uint32_t limit = UINT32_MAX);
// Flag bit 0 of the block's starting label; false without a label.
bool LabelFlag(const GoBasicBlock* block);

// The blocks of the uses of the block's starting label, oldest use first; a use outside
// every block is passed over, a block with several uses comes once for each.
class GoPredecessorIterator {
public:
  // An iterator standing on the first predecessor of the block.
  static GoPredecessorIterator Begin(const GoBasicBlock* block);
  void Start(const GoBasicBlock* block);
  void Next();
  // Null when the walk is over.
  GoBasicBlock* Current() const { return current_; }

private:
  void Settle();

  GoLinkIterator uses_;
  GoBasicBlock* current_ = nullptr;
};

// The successors of a block, by the root that closes it: the target of a closing jump and
// of a jump just before it; the exits of a leave in exit order; the default and then each
// case of a switch; the target and then each handler of an exception switch.
class GoSuccessorIterator {
public:
  // With `flag` set, a block closing with two jumps gives its fall-through block last.
  static GoSuccessorIterator Begin(const GoBasicBlock* block, bool flag);
  void Start(const GoBasicBlock* block, bool flag);
  void Next();
  // Null when the walk is over.
  GoBasicBlock* Current() const { return current_; }

private:
  void StartJump(const GoBasicBlock* block, bool flag);
  void NextExit();
  void NextCase();
  void NextHandler();

  GoRootCvm* closing_ = nullptr;
  GoBasicBlock* current_ = nullptr;
  GoBasicBlock* pending_ = nullptr;
  // The next exit of a leave (8 at the end), the next handler of an exception switch.
  size_t position_ = 0;
  // The next case of a switch.
  const GoCaseLabel* nextCase_ = nullptr;
};
