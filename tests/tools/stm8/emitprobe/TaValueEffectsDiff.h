// Random instructions of every class and operand form, run from random registers and memory
// on the simulator core and through the model's value effects: every register, flag and byte
// the model claims to know must hold what the core leaves. The fast and the long run share it.
#pragma once

#include "tools/stm8/emitprobe/TaProbeRun.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct TaValueEffectsDiff {
  uint64_t compared = 0;  // cases whose outcome was compared
  uint64_t skipped = 0;   // cases whose memory reached past RAM or that the model did not know
  std::vector<std::string> disagreements;
};

TaValueEffectsDiff TaRunValueEffectsDiff(uint32_t seed, uint64_t cases, size_t maxReported = 20);

// The names the cases' texts use besides the virtual registers: "near" and "far" lie in
// code memory at 0x8040.
const std::map<std::string, int64_t>& TaDiffValues();

// A case of the run: one instruction line and the machine it starts from.
struct TaDiffCase {
  std::string text;
  TaProbeMachine start;
};
// The same seeded cases the run compares (those the model knows whose memory stays in
// RAM), for a run on another simulator.
std::vector<TaDiffCase> TaDrawDiffCases(uint32_t seed, size_t cases);

// The same sequence drawn a batch at a time, so that a long run holds one batch.
class TaDiffCaseDraw {
public:
  explicit TaDiffCaseDraw(uint32_t seed);
  ~TaDiffCaseDraw();
  std::vector<TaDiffCase> Next(size_t cases);

private:
  struct Run;
  std::unique_ptr<Run> run_;
};
