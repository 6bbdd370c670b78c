// The parts of a virtual resource.
#include "compiler_core/lowlevel/ect/EctVirtualResource.h"

#include "compiler_core/lowlevel/ect/EctFailures.h"

namespace {

constexpr int kGap = -1;

}  // namespace

void EctVirtualResource::Clear() {
  totalSize_ = 0;
  parts_.clear();
  sizes_.clear();
}

void EctVirtualResource::AddPart(int resource, uint32_t size) {
  parts_.push_back(resource);
  sizes_.push_back(size);
  totalSize_ += size;
}

void EctVirtualResource::AddGap(uint32_t size) { AddPart(kGap, size); }

bool EctVirtualResource::GetPart(uint32_t index, int& resource, uint32_t& size) const {
  if (index >= parts_.size()) EctInternalError("EctVirtualResource::GetPart", "Part index out of range");
  resource = parts_[index];
  size = sizes_[index];
  return resource >= 0;
}
