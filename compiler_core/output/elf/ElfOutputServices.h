// What the debug writers beneath the module-level ELF output ask of it: the symbol that a
// label is relocated against, where a segment's part lies, and the module's macro
// information section. The ELF output implements it; the writers see nothing else of it.
#pragma once

#include <cstdint>

#include "compiler_core/output/elf/ElfObject.h"
#include "compiler_core/output/encoding/KbLabel.h"

struct ElfPartPlacement {
  ElfObject::Section section;  // none when the segment has no part
  uint32_t base = 0;
};

class ElfOutputServices {
public:
  virtual ~ElfOutputServices() = default;
  // Null for a label of no kind; a missing symbol that may not be made stops the run.
  virtual ElfObject::Symbol* RelocatableSymbol(const KbLabel& label, bool create, bool preferLocal) = 0;
  virtual ElfPartPlacement PartOf(uint32_t segment) const = 0;
  // ".debug_macinfo", made and filled on the first call.
  virtual ElfObject::Section MacInfoSection() = 0;
};
