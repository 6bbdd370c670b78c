// The STM8 assembler factory's parts for tests that make assembler interfaces: the target's
// relocation table and back end, both living for the process, since the assembler's ELF
// writer is made once over the first relocation table it is given.
#pragma once

#include "compiler_core/assembler/AsFactory.h"
#include "compiler_core/assembler/stm8/AsTextAssembly.h"
#include "compiler_core/driver/stm8/TaOutputConfiguration.h"
#include "compiler_core/driver/stm8/data/TabInterface.h"

#include <memory>

inline const std::shared_ptr<const ElfRelocsUnshared>& Stm8Relocations() {
  static const std::shared_ptr<const ElfRelocsUnshared> relocations = std::make_shared<const TElfRelocsUnshared>(0, 1);
  return relocations;
}

inline AsBackendInterface& Stm8Backend() {
  static TabInterface backend;
  return backend;
}
