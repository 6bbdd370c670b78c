// The bounded repetition of the machine-level passes.
#include "compiler_core/stm8/passes/TaRounds.h"

#include "compiler_core/util/GePhaseTimer.h"

bool TaRepeatRounds(const char* bound, const std::function<bool()>& round) {
  bool changed = false;
  for (int rounds = 0; rounds < kTaMaxRounds; ++rounds) {
    if (!round()) return changed;
    changed = true;
  }
  // Reached only when all 16 rounds reported a change, even if a further round would have found
  // nothing to do.
  GePhaseTimer trace(bound);
  return changed;
}
