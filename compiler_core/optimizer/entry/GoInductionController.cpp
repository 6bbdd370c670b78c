// Collecting induction-variable candidates and choosing among them.
#include "compiler_core/optimizer/entry/GoInductionController.h"

#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

// Gathers candidates for one choice and picks among them in a single pass. Counts, list and flags
// pile up across calls, so Reset must come before each new round.
void GoInductionControllerImpl::Reset() {
  countByType_.clear();
  candidates_.clear();
  flags_ = 0;
}

void GoInductionControllerImpl::AddCandidate(GoCvmAdapter node, uint8_t flag, int64_t word) {
  // One nonzero flag from any candidate switches the whole round to preferring larger types.
  flags_ |= flag;
  PaType* type = node.Type();
  if (!type || !type->AsData()) FatalGeneralError("Expression must have a data type!");
  ++countByType_[type];
  candidates_.emplace_back(type, word);
}

int64_t GoInductionControllerImpl::ChooseCandidate() {
  if (candidates_.empty()) FatalGeneralError("GoInductionControllerImpl::ChooseCandidate: no candidate");
  auto chosen = candidates_.begin();
  if (countByType_.size() == 1) return chosen->second;
  for (auto candidate = chosen + 1; candidate != candidates_.end(); ++candidate) {
    uint64_t size = candidate->first->Size();
    uint64_t chosenSize = chosen->first->Size();
    // Without flags, size 4 beats size 8; with them, 8 beats 4. The count comparison is strict, so
    // a full tie keeps the earlier candidate.
    bool better = size == chosenSize ? countByType_[candidate->first] > countByType_[chosen->first]
                                     : (size > chosenSize) == (flags_ != 0);
    if (better) chosen = candidate;
  }
  return chosen->second;
}
