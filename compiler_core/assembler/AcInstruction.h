// The list item of an assembled instruction as expressions see it: the size group that tells
// whether label distances across it are final, and the item's range that names it in
// diagnostics. The instruction classes fill both.
#pragma once

#include "compiler_core/assembler/AcAsmListItem.h"

#include <cstdint>

class AcInstruction : public AcAsmListItem {
public:
  explicit AcInstruction(const DiSourceRange& range = {}) : AcAsmListItem(range) {}

  AcInstruction* AsInstruction() override { return this; }

  // 0: no instruction of variable size precedes it within its run; equal values: a fixed
  // distance apart; -1: unknown.
  int32_t SizeGroup() const { return sizeGroup_; }
  void SetSizeGroup(int32_t group) { sizeGroup_ = group; }
  const DiSourceRange& ItemRange() const { return Range(); }
  void SetItemRange(const DiSourceRange& range) { SetRange(range); }

private:
  int32_t sizeGroup_ = 0;
};
