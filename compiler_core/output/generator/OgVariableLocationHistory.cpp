// The variable-location history: key order and the two ways entries are recorded.
#include "compiler_core/output/generator/OgVariableLocationHistory.h"

#include "compiler_core/parser/tqf_specific/objects/PaSymbol.h"

#include <tuple>

bool OgVariableLocationHistory::KeyLess::operator()(const Key& a, const Key& b) const {
  if (a.variable != b.variable) {
    if (!a.variable || !b.variable) return !a.variable;
    return PaSymbolLess()(a.variable, b.variable);
  }
  return std::tie(a.second, a.first) < std::tie(b.second, b.first);
}

void OgVariableLocationHistory::AddLocation(const Key& key, const OgVariableLocation& location, OgSegmentPart* part,
                                            uint32_t offset) {
  std::vector<Entry>& list = entries_[key];
  if (!list.empty() && list.back().location == location) return;
  list.push_back({location, part, offset});
}

void OgVariableLocationHistory::SetSinglePosition(const Key& key, OgSegmentPart* part, uint32_t offset) {
  std::vector<Entry>& list = entries_[key];
  if (list.size() != 1) return;
  list.front().part = part;
  list.front().offset = offset;
}
