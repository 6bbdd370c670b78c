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
  TElfRelocsUnshared(uint8_t requireType, uint8_t secondValue) : requireType_(requireType), secondValue_(secondValue) {}

  uint8_t RequireType() const override { return requireType_; }
  uint8_t SecondValue() const override { return secondValue_; }
  // A byte or word selection the STM8 cannot relocate is refused; a request outside every
  // table (action, size, extra action) stops the run.
  bool RelocationFor(int32_t action, int32_t bytes, int32_t extraAction, uint8_t& type) const override;
  const char* Name(uint32_t number) const override;

 private:
  uint8_t requireType_;
  uint8_t secondValue_;
};
