// The memory of contexts without a node: writes go nowhere, reads are consistency failures.
#include "compiler_core/lowlevel/ect/EctMemoryInterface.h"

#include "compiler_core/lowlevel/ect/EctFailures.h"

EctPluggedMemory& EctPluggedMemory::Default() {
  static EctPluggedMemory memory;
  return memory;
}

EctValueNumberRef EctPluggedMemory::LoadInd(uint32_t, EctValueNumberRef, bool) {
  EctInternalError("EctMemoryInterface::LoadInd", "Reading from uninitialized context");
}

void EctPluggedMemory::UseAliasedMemory() {
  EctInternalError("EctMemoryInterface::UseAliasedMemory", "Reading from uninitialized context");
}
