// The generator of a cluster: variables the optimizer placed together, written one after the
// other into one data part by one generator made from the first member. The members must be of
// kinds that share a generator: not-initialised ones only among themselves, constants only with
// constants; zero-initialised members go with initialised ones into the initialised generator.
#pragma once

#include "compiler_core/codegen/base/BeClusterGenerator.h"

#include <cstdint>
#include <vector>

class BeVariables;

class BeVariablesClusterGenerator final : public BeClusterGenerator {
 public:
  explicit BeVariablesClusterGenerator(BeVariables& variables) : variables_(variables) {}
  void Add(PaSymbol* symbol, const SegmentPragmaState* pragmas, uint64_t offset,
           const std::vector<PaSymbol*>& aliases) override;
  uintptr_t PassThrough(uintptr_t value) override { return value; }
  void Generate(uint32_t alignmentLimit) override;

 private:
  struct Entry {
    PaSymbol* symbol;
    const SegmentPragmaState* pragmas;
    uint64_t offset;
    std::vector<PaSymbol*> aliases;
  };

  BeVariables& variables_;
  std::vector<Entry> entries_;
};
