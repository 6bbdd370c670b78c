// The last storage allocator of a function's chain: it takes every variable the allocators
// before it refused, and keeps the two frame offsets the frame layout gives each of them.
#pragma once

#include "compiler_core/codegen/BeAutoStorageAllocator.h"

#include <map>
#include <utility>

class BeStackKey;
class CgInterface;

class CgFrameStorageAllocator final : public BeAutoStorageAllocator {
 public:
  // `frame` is handed on in the frame slots of debug locations; it may be none.
  CgFrameStorageAllocator(int32_t tag, CgInterface& target, const BeStackKey* frame = nullptr)
      : BeAutoStorageAllocator(tag), target_(target), frame_(frame) {}

  bool IsFrameAllocator() const override { return true; }
  void SetFrameOffsets(const BeLocation& location, int32_t framePointerOffset, int32_t cfaOffset) override;
  void GetFrameInfo(const BeLocation& location, int32_t& framePointerOffset, int32_t& cfaOffset) const override;
  void Reset() override { offsets_.clear(); }
  bool FilterCandidates(CgLocationSet& set) override;
  bool AssignStorage(CgLocationSet& set) override;
  void PrepareAllocation(CgLocationSet&, const SmallBitSet&, uintptr_t) override {}
  bool CollectSpills(CgLocationSet&, CgLocationSet&) override { return false; }
  // A variable merged into another is described by the slot of the one it was merged into.
  void DescribeLocation(EbkSyncInfo& syncInfo, const BeLocation& location, uintptr_t variable, uintptr_t part) override;

 private:
  CgInterface& target_;
  const BeStackKey* frame_;
  std::map<int32_t, std::pair<int32_t, int32_t>> offsets_;  // index -> {frame pointer, CFA}
};
