// Entry operations of requirement maps.
#include "compiler_core/output/requirements/RequirementMap.h"

// Both operations go through operator[], so even an empty set or list leaves its key in the map.
void MergeRequirement(RequirementMap& map, const std::string& key, const RequirementValueSet& set) {
  map[key].Merge(set);
}

void AddRequirementList(RequirementMap& map, const std::string& key, const std::string& commaList) {
  SplitCommaListIntoSet(map[key], commaList);
}
