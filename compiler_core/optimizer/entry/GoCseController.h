// The generic policy of global common-subexpression elimination: which occurrences are not
// worth a temporary, which candidates are too rare, and the classification of candidates.
// The candidate table and the address questions belong to the global CSE that owns them.
#pragma once

#include "compiler_core/optimizer/adapter/GoCvmAdapter.h"

#include <cstdint>
#include <vector>

class GoGcseImpl;
class GoTargetControlAdvanced;
struct GoGcseCandidate;

class GoCseController {
public:
  GoCseController(GoGcseImpl* candidates, GoGcseImpl* addresses, GoTargetControlAdvanced& advanced)
      : candidates_(candidates), addresses_(addresses), advanced_(&advanced) {}
  virtual ~GoCseController() = default;

  virtual GoCseController* Self() { return this; }
  virtual void Analyze();
  virtual int32_t Classify(GoGcseCandidate& candidate);
  virtual bool IsNotWorthy(GoCvmAdapter occurrence);
  // The occurrences are the candidate's nodes; their attribute words give their size classes.
  virtual bool IsTooRare(const std::vector<GoCvmAdapter>& occurrences, bool flag);
  // Whether two constant expressions may be taken for the same value.
  virtual bool ConstantsEquivalent(GoCvmAdapter, GoCvmAdapter) { return false; }

  GoTargetControlAdvanced& Advanced() const { return *advanced_; }

private:
  GoGcseImpl* candidates_;
  GoGcseImpl* addresses_;
  GoTargetControlAdvanced* advanced_;
};

// The global CSE's address questions: whether an address qualifies for elimination, and
// whether offset ranges of indirect accesses are used.
bool GoGcseAddressQualifies(GoGcseImpl* addresses, GoCvmAdapter address);
bool GoGcseAllowsOffsetRanges(GoGcseImpl* addresses);
