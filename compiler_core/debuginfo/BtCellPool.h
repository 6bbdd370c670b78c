// The module's set of call-frame cells: every request builds a candidate and answers the
// equal cell already held, or keeps the candidate. Cells live as long as the pool.
#pragma once

#include "compiler_core/debuginfo/BtCell.h"

#include <cstdint>
#include <memory>
#include <set>

class BtCellPool {
public:
  BtCellPool() = default;
  BtCellPool(const BtCellPool&) = delete;
  BtCellPool& operator=(const BtCellPool&) = delete;

  const BtCell* ResourceCell(OgCfiResourceRef resource);
  const BtCell* FrameCell(OgCfiFrameRef frame, int32_t offset, int32_t size);
  const BtCell* FrameAddress(OgCfiFrameRef frame, int32_t offset);
  // The resource's value plus the offset, as an expression over the resource.
  const BtCell* ResourceOffset(OgCfiResourceRef resource, int32_t offset);
  const BtCell* ExpressionValue(OgLocationExprRef expression);
  // A new place each time, numbered from 0.
  const BtCell* Hideout(int32_t size);
  const BtCell* ExpressionLocation(OgLocationExprRef expression, int32_t size);
  const BtCell* Void();

  size_t Size() const { return cells_.size(); }

private:
  struct Less {
    using is_transparent = void;
    bool operator()(const std::unique_ptr<BtCell>& a, const std::unique_ptr<BtCell>& b) const {
      return BtCellLess(*a, *b);
    }
    bool operator()(const std::unique_ptr<BtCell>& a, const BtCell& b) const { return BtCellLess(*a, b); }
    bool operator()(const BtCell& a, const std::unique_ptr<BtCell>& b) const { return BtCellLess(a, *b); }
  };

  const BtCell* Intern(BtCell candidate);

  std::set<std::unique_ptr<BtCell>, Less> cells_;
  uint32_t hideouts_ = 0;
};
