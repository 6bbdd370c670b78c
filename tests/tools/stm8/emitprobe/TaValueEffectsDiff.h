// Random instructions of every class and operand form, run from random registers and memory
// on the simulator core and through the model's value effects: every register, flag and byte
// the model claims to know must hold what the core leaves. The fast and the long run share it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct TaValueEffectsDiff {
  uint64_t compared = 0;  // cases whose outcome was compared
  uint64_t skipped = 0;   // cases whose memory reached past RAM or that the model did not know
  std::vector<std::string> disagreements;
};

TaValueEffectsDiff TaRunValueEffectsDiff(uint32_t seed, uint64_t cases, size_t maxReported = 20);
