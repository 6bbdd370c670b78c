// The parts of a basic block that the tree IR reads: its number, its list of roots and its
// place in the function's chain of blocks. The flow iterators (GoBlockFlow.h) build on it.
#pragma once

#include "compiler_core/optimizer/ir/GoCvmList.h"

#include <cstdint>

class GoRootCvm;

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

private:
  int32_t number_;
  GoCvmList roots_;
  GoBasicBlock* next_ = nullptr;
  uint8_t flags_ = 0;
};
