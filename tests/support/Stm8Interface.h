// The STM8 assembler factory's parts for tests that make assembler interfaces: the target's
// relocation table and back end, both living for the process, since the assembler's ELF
// writer is made once over the first relocation table it is given.
#pragma once

#include "compiler_core/assembler/AsFactory.h"
#include "compiler_core/assembler/stm8/AsTextAssembly.h"
#include "compiler_core/assembler/stm8/TabInterface.h"
#include "compiler_core/output/setup/OgSettingsConcrete.h"
#include "compiler_core/stm8/setup/TaOutputConfiguration.h"

#include <memory>
#include <string>
#include <utility>

inline const std::shared_ptr<const ElfRelocsUnshared>& Stm8Relocations() {
  static const std::shared_ptr<const ElfRelocsUnshared> relocations = std::make_shared<const TElfRelocsUnshared>(0, 1);
  return relocations;
}

inline AsBackendInterface& Stm8Backend() {
  static TabInterface backend;
  return backend;
}

// The assembler of a standalone run, whose core the run has made before the output asks for it.
class Stm8StandaloneAssemblerFactory final : public OgAssemblerFactory {
public:
  std::unique_ptr<OgAssemblerInterface> CreateInterface(AsObjectOutput& output,
                                                        const AsInterfaceRequest& request) const override {
    AsInterfaceRequest own = request;
    own.coreSupplied = true;
    return factory_.CreateInterface(output, own);
  }

private:
  AsFactory factory_{Stm8Backend(), &Stm8AssemblerLanguage()};
};

// Output settings for an STM8 ELF object at the path, assembled by the factory's assembler.
inline void UseStm8ElfObject(OgSettingsConcrete& settings, std::shared_ptr<const OgAssemblerFactory> assembler,
                             const std::string& path) {
  settings.SetFileFormat(1);
  settings.SetElfHeaderValues(186, 0, 1, 1, 0, -1);
  settings.SetElfRelocations(Stm8Relocations());
  settings.SetAssemblerFactory(std::move(assembler));
  settings.objectPath = path;
}
