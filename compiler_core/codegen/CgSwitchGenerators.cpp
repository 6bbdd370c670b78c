// The process-wide registry of switch-code generators.
#include "compiler_core/codegen/CgSwitchGenerators.h"

CgSwitchGeneratorRegistry& CgSwitchGeneratorRegistry::Instance() {
  static CgSwitchGeneratorRegistry* registry = new CgSwitchGeneratorRegistry;
  return *registry;
}
