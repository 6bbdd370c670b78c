// The definitions that reach the loads and merges of the variables the peephole pass follows
// at the high level class: a reaching-definition scan over the dominator tree, which needs a
// data flow that describes the statements as they stand. A load or incoming path gets no
// definition when something may have written its variable since the last full definition.
#pragma once

#include "compiler_core/optimizer/dataflow/GoReachingDef.h"

#include <cstdint>
#include <map>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class GoPhiCvm;

class GoPeepholeScan final : public GoReachingDef {
public:
  struct Load {
    const GoRootCvm* definition;  // null where no single definition arrives
    const GoVar* variable;
  };
  struct Merge {
    const GoPhiCvm* phi;
    // One per incoming path, in the scan's order; null where no single definition arrives.
    std::vector<const GoRootCvm*> incoming;
  };

  GoPeepholeScan(GoDataFlowImpl& dataFlow, uint32_t variableCount, std::unordered_set<const GoVar*> followed);

  // By the load's creation number.
  const std::unordered_map<uint64_t, Load>& Loads() const { return loads_; }
  // By the merge's creation number.
  const std::map<uint64_t, Merge>& Merges() const { return merges_; }

  // Stops the compiler when `definition` is none of the forms a scan can record.
  static void CheckDefinition(const GoRootCvm& definition);

protected:
  void Visit(const GoRootCvm& root) override;

private:
  const GoRootCvm* Reaching(const GoVar& variable) const;

  std::unordered_set<const GoVar*> followed_;
  std::unordered_map<uint64_t, Load> loads_;
  std::map<uint64_t, Merge> merges_;
};
