// Requirement value sets by key ("_Printf", "_Scanf", a pragma's key), as the debug-record
// container keeps them; an absent key first gets an empty entry.
#pragma once

#include <map>
#include <string>

#include "compiler_core/output/requirements/RequirementValueSet.h"

using RequirementMap = std::map<std::string, RequirementValueSet>;

// The key's entry takes RequirementValueSet::Merge of set.
void MergeRequirement(RequirementMap& map, const std::string& key, const RequirementValueSet& set);
// The key's entry takes the words of a comma list.
void AddRequirementList(RequirementMap& map, const std::string& key, const std::string& commaList);
