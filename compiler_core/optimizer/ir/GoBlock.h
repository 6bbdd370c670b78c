// The parts of a basic block that the tree IR reads: its number and its list of roots.
// Block construction and the flow iterators build on this record.
#pragma once

#include "compiler_core/optimizer/ir/GoCvmList.h"

#include <cstdint>

class GoBasicBlock {
public:
  explicit GoBasicBlock(int32_t number) : number_(number) {}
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
