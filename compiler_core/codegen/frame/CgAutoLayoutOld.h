// The grouping packer of the auto area: variables that may share are grouped by live range
// (a later group absorbs an earlier one of the same size that is never live with it), groups
// and the other variables go into buckets by alignment, smaller buckets are packed into larger
// ones, and the last bucket is placed one group after the other.
#pragma once

#include "compiler_core/codegen/frame/CgAutoLayout.h"

#include <map>
#include <set>
#include <utility>

class CgAutoLayoutOld final : public CgAutoLayout {
 public:
  using CgAutoLayout::CgAutoLayout;

  void Add(CgVariableLocation& location) override;
  void Layout(bool flag) override;
  void ComputeOffsets(int32_t framePointerBase, int32_t cfaBase) override;
  std::vector<UnusedRange> Holes() const override;

 private:
  struct Item {
    CgVariableLocation* location = nullptr;
    uint32_t index = 0;
    uint32_t liveStart = 0;
    uint32_t liveEnd = 0;
    Item* mergedInto = nullptr;
    uint32_t offset = 0;  // inside the item merged into; for a root inside the area
    uint64_t size = 0;
    uint32_t alignment = 1;
    uint32_t references = 0;
    uint32_t density = 0;
    std::vector<std::pair<uint32_t, uint32_t>> intervals{};
  };
  // Densest first, then the larger variable index.
  struct ByDensity {
    bool operator()(const Item* a, const Item* b) const {
      return a->density != b->density ? a->density > b->density : a->index > b->index;
    }
  };
  using Bucket = std::set<Item*, ByDensity>;
  using Buckets = std::map<uint64_t, Bucket>;

  static bool Overlap(const Item& a, const Item& b);
  static void Absorb(Item& group, Item& other, uint32_t offset);
  // The first item of `bucket` never live with `item`, taken out; null when none.
  static Item* TakeCompanion(Bucket& bucket, const Item& item);
  void Share(Buckets& placement);
  static void PackBuckets(Buckets& placement);
  uint32_t OffsetOf(const Item& item) const;

  std::vector<std::unique_ptr<Item>> items_;
};
