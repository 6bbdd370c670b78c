// The frame allocator: it accepts everything and keeps the offsets the frame layout gives.
#include "compiler_core/codegen/frame/CgFrameStorageAllocator.h"

#include "compiler_core/codegen/CgLocationSet.h"
#include "compiler_core/codegen/CgVariableLocation.h"
#include "compiler_core/codegen/CgVariableTab.h"
#include "compiler_core/codegen/base/BeMessages.h"
#include "compiler_core/lowlevel/EbkSyncInfo.h"

void CgFrameStorageAllocator::SetFrameOffsets(const BeLocation& location, int32_t framePointerOffset,
                                              int32_t cfaOffset) {
  offsets_[location.Number()] = {framePointerOffset, cfaOffset};
}

void CgFrameStorageAllocator::GetFrameInfo(const BeLocation& location, int32_t& framePointerOffset,
                                           int32_t& cfaOffset) const {
  auto found = offsets_.find(location.Number());
  if (found == offsets_.end())
    BeInternalError("CgFrameStorageAllocator::GetFrameInfo", "Failed to find stack information");
  framePointerOffset = found->second.first;
  cfaOffset = found->second.second;
}

bool CgFrameStorageAllocator::FilterCandidates(CgLocationSet& set) {
  set.Assign(SmallBitSet());
  return false;
}

bool CgFrameStorageAllocator::AssignStorage(CgLocationSet& set) {
  for (uint32_t number : set.Numbers())
    if (CgVariableLocation* location = set.Table().Location(number)) location->RelabelUsers(target_);
  set.Assign(SmallBitSet());
  return true;
}

void CgFrameStorageAllocator::DescribeLocation(EbkSyncInfo& syncInfo, const BeLocation& location, uintptr_t variable,
                                               uintptr_t part) {
  const auto* di = reinterpret_cast<const DiVariable*>(variable);
  const CgVariableLocation* at = static_cast<const CgLocation&>(location).AsVariableLocation();
  auto found = offsets_.find(location.Number());
  while (found == offsets_.end() && at && at->Representative()) {
    at = at->Representative();
    found = offsets_.find(at->Number());
  }
  if (found == offsets_.end()) {
    syncInfo.SetUnavailable(di, int32_t(part));
    return;
  }
  const auto [framePointer, cfa] = found->second;
  syncInfo.SetFrameSlot(di, int32_t(part), frame_, cfa, uint32_t(cfa - framePointer));
}
