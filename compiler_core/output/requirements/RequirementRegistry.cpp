// The requirement registry singleton and its interning.
#include "compiler_core/output/requirements/RequirementRegistry.h"

RequirementRegistry& RequirementRegistry::Instance() {
  // Never destroyed: stored records are referred to until the process ends.
  static RequirementRegistry* registry = new RequirementRegistry;
  return *registry;
}

// Every record of an entry points at the entry's key, which a map never moves.
const LibraryRequirement* RequirementRegistry::Intern(const std::string& name, const RequirementValueSet& values) {
  auto entry = entries_.try_emplace(name).first;
  return &*entry->second.insert(LibraryRequirement{&entry->first, values}).first;
}

const LibraryRequirement* InternLibraryRequirement(const std::string& name, const RequirementValueSet& values) {
  return RequirementRegistry::Instance().Intern(name, values);
}
