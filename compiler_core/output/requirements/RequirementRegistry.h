// The process-wide registry of requirements: for each key, the distinct value sets that the
// module's calls and pragmas need, in RequirementValueSet::Less order. Routines and
// variables refer to the stored sets, which live until exit.
#pragma once

#include <map>
#include <set>
#include <string>

#include "compiler_core/output/requirements/RequirementValueSet.h"

class RequirementRegistry {
 public:
  struct SetLess {
    bool operator()(const RequirementValueSet& a, const RequirementValueSet& b) const {
      return RequirementValueSet::Less(a, b);
    }
  };
  using Sets = std::set<RequirementValueSet, SetLess>;

  static RequirementRegistry& Instance();

  // Stores a copy of set under key (an equivalent set is kept once) and answers the stored set.
  const RequirementValueSet* Register(const std::string& key, const RequirementValueSet& set);

  const std::map<std::string, Sets>& Entries() const { return entries_; }

 private:
  RequirementRegistry() = default;
  std::map<std::string, Sets> entries_;
};
