// One library requirement as the whole compilation shares it: an attribute name (the
// registry's own copy) and a value set. Two equal requirements are one record, so holders
// keep a pointer; records order by their values alone, one name being shared by an entry.
#pragma once

#include "compiler_core/output/requirements/RequirementValueSet.h"

#include <string>

struct LibraryRequirement {
  const std::string* name;
  RequirementValueSet values;

  const RequirementValueSet& Values() const { return values; }
};

struct LibraryRequirementLess {
  bool operator()(const LibraryRequirement& a, const LibraryRequirement& b) const {
    return RequirementValueSet::Less(a.values, b.values);
  }
};

// The registry's record of the name with values equal to these; never null, valid to the end
// of the process.
const LibraryRequirement* InternLibraryRequirement(const std::string& name, const RequirementValueSet& values);
