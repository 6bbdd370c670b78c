// The size-code form of the relocation choice.
#include "compiler_core/output/elf/ElfRelocsUnshared.h"

#include "compiler_core/diag/MsConsole.h"

// Maps a size code to a byte count and leaves the choice of relocation to the target's
// RelocationFor.
bool ElfRelocsUnshared::RelocationForSizeCode(int32_t action, int32_t sizeCode, int32_t extraAction,
                                              uint8_t& type) const {
  if (sizeCode < 0 || sizeCode > 3)
    MsConsole::Instance().InternalError("ElfRelocsUnshared::RelocationForSizeCode", "unknown byte size");
  // Code 0 asks for 1 byte, code 3 for 4.
  return RelocationFor(action, sizeCode + 1, extraAction, type);
}
