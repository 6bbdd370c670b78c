// What the STM8 target tells the output generator: segment type names, the ELF header,
// relocations and flags, file extensions and versions, the writers' numbers, the built-in
// assembler, the list-file directive name and the runtime attributes of the models; and the
// STM8 ELF relocation table.
#pragma once

#include <string>

#include "compiler_core/output/elf/ElfRelocsUnshared.h"

class OgSetupAccessor;

// In the models applied last.
void TaConfigureOutput(OgSetupAccessor& output, const std::string& versionText);

class TElfRelocsUnshared final : public ElfRelocsUnshared {
 public:
  // Unknown or unsupported requests stop the run.
  uint32_t Map(int32_t action, int32_t size, int32_t extraAction) const override;
  const char* Name(uint32_t number) const override;
};
