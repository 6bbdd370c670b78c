// The requirement registry singleton.
#include "compiler_core/output/requirements/RequirementRegistry.h"

RequirementRegistry& RequirementRegistry::Instance() {
  // Never destroyed: stored sets are referred to until the process ends.
  static RequirementRegistry* registry = new RequirementRegistry;
  return *registry;
}

const RequirementValueSet* RequirementRegistry::Register(const std::string& key, const RequirementValueSet& set) {
  return &*entries_[key].insert(set).first;
}
