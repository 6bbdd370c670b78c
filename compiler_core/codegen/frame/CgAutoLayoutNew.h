// The interference-graph packer of the auto area: variables that may be live together are
// joined by weighted arcs, removed one by one (freest first), and placed in reverse removal
// order at the first offset that none of their already placed neighbours occupies.
#pragma once

#include "compiler_core/codegen/frame/CgAutoLayout.h"

class CgAutoLayoutNew final : public CgAutoLayout {
 public:
  using CgAutoLayout::CgAutoLayout;

  void Add(CgVariableLocation& location) override;
  void Layout(bool flag) override;
  void ComputeOffsets(int32_t framePointerBase, int32_t cfaBase) override;
  std::vector<UnusedRange> Holes() const override;

 private:
  struct Arc {
    uint32_t neighbour;
    uint32_t ownWeight;      // what this item puts on the neighbour
    uint32_t blockedWeight;  // what the neighbour puts on this item
  };
  struct Item {
    CgVariableLocation* location = nullptr;
    std::vector<Arc> arcs{};
    uint32_t blocked = 0;
    uint32_t own = 0;
    uint32_t positions = UINT32_MAX;  // admissible offsets; UINT32_MAX: unrestricted
    uint32_t offset = 0;
    uint64_t size = 0;
    uint32_t alignment = 1;
    uint32_t density = 0;
    uint32_t removal = 0;  // rank in the removal order
    bool constrained = false;
    bool removed = false;
  };

  void MakeArcs();
  void Join(uint32_t q, uint32_t r);
  std::vector<uint32_t> RemovalOrder();
  void Place(Item& item);

  std::vector<Item> items_;
};
