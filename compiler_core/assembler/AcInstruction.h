// The location record of an assembled instruction as expressions see it: the size group that
// tells whether label distances across it are final, and the list item's range that names it
// in diagnostics. The instruction classes fill both.
#pragma once

#include "compiler_core/diag/DiSourcePosition.h"

#include <cstdint>

class AcInstruction {
public:
  virtual ~AcInstruction() = default;

  // 0: no instruction of variable size precedes it within its run; equal values: a fixed
  // distance apart; -1: unknown.
  int32_t SizeGroup() const { return sizeGroup_; }
  void SetSizeGroup(int32_t group) { sizeGroup_ = group; }
  const DiSourceRange& ItemRange() const { return itemRange_; }
  void SetItemRange(const DiSourceRange& range) { itemRange_ = range; }

private:
  int32_t sizeGroup_ = 0;
  DiSourceRange itemRange_;
};
