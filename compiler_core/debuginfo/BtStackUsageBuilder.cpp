// The maxima of frame sizes.
#include "compiler_core/debuginfo/BtStackUsageBuilder.h"

#include <algorithm>

void MaxStackUsageBuilder::StackFrameSize(OgCfiFrameRef frame, int32_t size) {
  RaiseTo(frame, static_cast<uint32_t>(size));
}

void MaxStackUsageBuilder::RaiseTo(OgCfiFrameRef frame, uint32_t size) {
  uint32_t& maximum = maxima_.try_emplace(frame, 0).first->second;
  maximum = std::max(maximum, size);
}

uint32_t MaxStackUsageBuilder::MaximumOf(OgCfiFrameRef frame) const {
  auto found = maxima_.find(frame);
  return found == maxima_.end() ? 0 : found->second;
}
