// The flat sources' range table: the program's code ranges, each with the profiler of
// the set of functions that contain it (ranges with the same set share one), assembler
// labels outside them as ranges of their own, and "<No function>" for the rest. A pc is
// attributed by one search by halving. Callers hold ProfilingLock.
#pragma once

#include "driver/ui/profiling/DbuSamplingSymbiont.h"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class DbuSamplingProfiler;

// A symbol by kernel handle and the name profiling shows for it.
using RangeSymbol = std::pair<int32_t, std::string>;
struct ProgramCodeRange {
  uint32_t start = 0;
  uint32_t end = 0;  // exclusive
  std::vector<RangeSymbol> functions;
};
struct ProgramLabel {
  uint32_t address = 0;
  RangeSymbol symbol;
};
struct ProgramRanges {
  std::vector<ProgramCodeRange> code;  // in the kernel's order
  std::vector<ProgramLabel> labels;
};
// The kernel's function ranges and the labels profiling accepts, unless another lister
// is set (the unit tests set one; null goes back to the kernel).
void SetProgramRangeLister(std::function<ProgramRanges()> lister);

// The table and its profilers, registered: the ranges' in order, then "<No function>"
// and "<Idle>"; the call stack restarts. With a partner, each profiler gets one of its
// samplers (a profiler shared by several ranges gets one in all).
void BuildSamplingRanges(DbuSamplingSymbiont* symbiont);
void DropSamplingRanges();
// The profiler of the range holding pc, else "<No function>" (null without a table).
DbuSamplingProfiler* FindRangeProfiler(uint32_t pc);
// One more for pc's profiler unless it is excluded; whether it counted.
bool CountSampleAt(uint32_t pc);
// The partner's sampler of the range holding pc ("<No function>"'s outside them), and
// that of "<Idle>", which carries what the partner calls idle; null without one.
DbuSamplingSymbiont::Sampler* GetSamplerAt(uint32_t pc);
DbuSamplingSymbiont::Sampler* GetIdleSampler();
