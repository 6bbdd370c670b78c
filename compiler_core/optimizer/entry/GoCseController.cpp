// The CSE controller's own rules; the ones that walk the candidate table wait for the global
// CSE's candidate records.
#include "compiler_core/optimizer/entry/GoCseController.h"

#include "compiler_core/diag/FatalGeneralError.h"
#include "compiler_core/optimizer/adapter/GoCvmOperators.h"

#include <algorithm>

namespace {

int32_t SizeClass(uint32_t attributes) {
  if (attributes & 0x40) return 5;
  if (attributes & 0x20) return 4;
  if (attributes & 0x10) return 3;
  if (attributes & 0x08) return 2;
  return 1;
}

}  // namespace

void GoCseController::Analyze() { FatalGeneralError("GoCseController::Analyze: not built yet"); }

int32_t GoCseController::Classify(GoGcseCandidate&) { FatalGeneralError("GoCseController::Classify: not built yet"); }

bool GoCseController::IsNotWorthy(GoCvmAdapter) { FatalGeneralError("GoCseController::IsNotWorthy: not built yet"); }

bool GoCseController::IsTooRare(const std::vector<GoCvmAdapter>& occurrences, bool flag) {
  if (occurrences.empty()) return true;
  int32_t smallest = 5;
  for (GoCvmAdapter occurrence : occurrences) smallest = std::min(smallest, SizeClass(occurrence.Attributes()));
  size_t count = occurrences.size();
  if (count < size_t(smallest)) return true;
  if (count > 1) return false;
  return occurrences.front().Operator() == go_op_dependent_load || !flag;
}
