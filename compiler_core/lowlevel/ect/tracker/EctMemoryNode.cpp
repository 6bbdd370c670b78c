// What every memory node answers alike, and the plugged node's loads.
#include "compiler_core/lowlevel/ect/tracker/EctMemoryNode.h"

EctValueNumberRef EctMemoryNode::Plugged::LoadInd(uint32_t bytes, EctValueNumberRef, bool) {
  const uint32_t k = loadCount_++;
  if (k < loads_.size() && loads_[k].bytes == bytes) return loads_[k].value;
  Load load{EctValueNumberRef::MakeUnknown(8 * bytes), bytes};
  if (k < loads_.size())
    loads_[k] = load;
  else
    loads_.push_back(load);
  return load.value;
}

bool EctMemoryNode::Writes() const {
  const EctMemorySummary& summary = Summary();
  constexpr uint32_t kWrites =
      EctMemorySummary::kFlush | EctMemorySummary::kImpreciseWrite | EctMemorySummary::kAliasedWrite;
  return (summary.flags & kWrites) || !summary.defs.Empty();
}
