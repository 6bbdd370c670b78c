// What the STM8 code-generator interface and its labelling read of the function being
// generated; outside function generation they answer as for a balanced function.
#pragma once

#include "compiler_core/stm8/function/TaTargetSettings.h"

#include <cstdint>

namespace ta_cgen {

// The speed goal or __ramfunc code.
inline bool IsSpeed() {
  const TaTargetSettings* settings = TaTargetSettings::Instance();
  return settings && settings->IsCompiledForSpeed();
}

// 0 size, 1 balanced, 2 speed.
inline int32_t CurrentGoal() {
  const TaTargetSettings* settings = TaTargetSettings::Instance();
  return settings ? settings->Goal() : 1;
}

}  // namespace ta_cgen
