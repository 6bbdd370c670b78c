// The process-wide registry of library requirements: for each attribute name, the distinct
// value sets that the module's calls and pragmas need, in RequirementValueSet::Less order.
// Routines, variables and calls keep the records, which are only ever added and live until
// exit.
#pragma once

#include <map>
#include <set>
#include <string>

#include "compiler_core/output/requirements/LibraryRequirement.h"

class RequirementRegistry {
 public:
  using Records = std::set<LibraryRequirement, LibraryRequirementLess>;

  static RequirementRegistry& Instance();

  // The record of the name and an equal value set, made on first request.
  const LibraryRequirement* Intern(const std::string& name, const RequirementValueSet& values);

  const std::map<std::string, Records>& Entries() const { return entries_; }

 private:
  RequirementRegistry() = default;
  std::map<std::string, Records> entries_;
};
