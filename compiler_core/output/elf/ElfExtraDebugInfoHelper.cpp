// The shared helper that maps nothing.
#include "compiler_core/output/elf/ElfExtraDebugInfoHelper.h"

NullHelper& NullHelper::Instance() {
  static NullHelper helper;
  return helper;
}
