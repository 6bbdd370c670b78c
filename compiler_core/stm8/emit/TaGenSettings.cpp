// The function being generated, as the composite routines see it.
#include "compiler_core/stm8/emit/TaGenSettings.h"

#include "compiler_core/stm8/data/TaModel.h"
#include "compiler_core/stm8/function/TaTargetSettings.h"
#include "compiler_core/util/FatalGeneralError.h"

TaTargetSettings& TaGenSettings(const char* routine) {
  TaTargetSettings* settings = TaTargetSettings::Instance();
  if (!settings) FatalGeneralErrorF("%s: no function is being generated", routine);
  return *settings;
}

bool TaGenCallsAreFar() {
  const TaTargetSettings* settings = TaTargetSettings::Instance();
  return TaIsFarCodeModel() || (settings && settings->IsFar());
}

void TaPushBytes(uint32_t n) { TaGenSettings("TaGen: push").Stack().Push(TaTargetSettings::kBytes, n); }

void TaPopBytes(uint32_t n) {
  BeStack& stack = TaGenSettings("TaGen: pop").Stack();
  uint32_t popped = 0;
  while (popped < n) popped += stack.Pop();
  if (popped > n) stack.Push(TaTargetSettings::kBytes, popped - n);
}
