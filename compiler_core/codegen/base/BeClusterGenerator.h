// A generator of variables that the optimizer placed together into one data part: the members
// are added with their offsets in the cluster, then the cluster is generated.
#pragma once

#include <cstdint>
#include <vector>

class PaSymbol;
struct SegmentPragmaState;

class BeClusterGenerator {
 public:
  virtual ~BeClusterGenerator() = default;
  virtual void Add(PaSymbol* symbol, const SegmentPragmaState* pragmas, uint64_t offset,
                   const std::vector<PaSymbol*>& aliases) = 0;
  virtual uintptr_t PassThrough(uintptr_t value) = 0;
  virtual void Generate(uint32_t alignmentLimit) = 0;
};
