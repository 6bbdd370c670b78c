// The process-wide builders.
#include "compiler_core/output/cfi/ACfiBuilderSet.h"

namespace {

std::unique_ptr<ACfiBuilderSet>& Slot() {
  static std::unique_ptr<ACfiBuilderSet> set = std::make_unique<ACfiBuilderSet>();
  return set;
}

}  // namespace

ACfiBuilderSet& ACfiBuilderSet::Instance() { return *Slot(); }

void ACfiBuilderSet::Reset() {
  // The blocks of the data builder refer to common and names blocks: the set goes as a whole.
  Slot() = std::make_unique<ACfiBuilderSet>();
  ACfiDataBlock::ResetRun();
}
