// The module-wide list of (segment, class) pairs behind the clustering keys.
#include "compiler_core/optimizer/entry/GoClusterKeys.h"

#include "compiler_core/parser/tqf_specific/objects/PaDataSymbolQueries.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbol.h"

#include <algorithm>

// Turns a segment name and placement class into a small integer, the pair's position in one
// process-wide list. Entries are only ever appended, so a key handed out earlier keeps its
// meaning.
GoClusterKeys& GoClusterKeys::Instance() {
  static GoClusterKeys keys;
  return keys;
}

int32_t GoClusterKeys::KeyOf(const std::optional<std::string>& segment, int32_t placementClass) {
  if (!segment) return placementClass;
  std::pair<std::string, int32_t> key(*segment, placementClass);
  auto found = std::find(pairs_.begin(), pairs_.end(), key);
  if (found != pairs_.end()) return int32_t(found - pairs_.begin());
  pairs_.push_back(std::move(key));
  return int32_t(pairs_.size() - 1);
}

int32_t GoPlacementClass(const PaVariableSymbol& variable) {
  const PaSymbol* symbol = &variable;
  // The order of the tests settles overlaps: a persistent variable that is also no_init gets -4,
  // not -1.
  if (IsPersistent(symbol)) return -4;
  if (variable.HasAttributeNoInit()) return -1;
  if (IsConstOrRoPlacement(symbol)) return -2;
  return -3;
}
