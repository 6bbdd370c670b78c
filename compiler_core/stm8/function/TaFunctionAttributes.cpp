// The names of the STM8 function object attributes.
#include "compiler_core/stm8/function/TaFunctionAttributes.h"

const char* TargetFunctionAttributeName(uint32_t n) {
  switch (n) {
  case kTaRamfunc: return "__ramfunc";
  case kTaNoDivWorkaround: return "__no_div_workaround";
  default: return nullptr;
  }
}

bool IsTargetFunctionAttribute(uint32_t n) { return TargetFunctionAttributeName(n) != nullptr; }
