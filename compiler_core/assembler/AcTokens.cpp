// The names of the assembler's tokens.
#include "compiler_core/assembler/AcTokens.h"

const char* AcTokenName(int32_t code) {
  static const char* const kNames[] = {
#define AC_TOKEN(name, text) text,
#include "compiler_core/assembler/AcTokens.def"
#undef AC_TOKEN
  };
  if (code < T_LABEL || code >= kAcTokenAfterLast) return nullptr;
  return kNames[code - T_LABEL];
}
