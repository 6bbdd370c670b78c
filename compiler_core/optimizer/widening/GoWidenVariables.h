// Widening: a narrow local integer whose values the function keeps converting to a wider type
// becomes a 4-byte variable when the conversions that go away, weighted by loop depth, cost
// more than the ones the wider variable needs at its definitions and narrow uses.
#pragma once

#include "compiler_core/optimizer/dataflow/GoReachingDef.h"
#include "compiler_core/optimizer/ir/GoVar.h"
#include "compiler_core/util/SmallBitSet.h"

#include <cstdint>
#include <map>
#include <set>
#include <unordered_map>
#include <vector>

class GoExprCvm;
class GoFunction;
class GoIndExprCvm;
class PaType;

// Answers whether a variable was widened.
bool GoWidenVariables(GoFunction& function);

// The analysis runs once, when the object is made; Widen then decides and rewrites every
// variable from its tables.
class WideningInfo final : public GoReachingDef {
public:
  explicit WideningInfo(GoFunction& function);
  bool Widen();

protected:
  void Visit(const GoRootCvm& root) override;

private:
  // Numbers nodes in the order they are met; 0 stands for none.
  template <typename Node>
  struct IndexTable {
    std::vector<Node*> nodes{nullptr};
    std::unordered_map<const Node*, uint32_t> numbers{{nullptr, 0}};
    uint32_t Index(Node* node);
  };
  using VarSets = std::map<int32_t, SmallBitSet>;

  bool IsCandidate(const GoVar* variable) const;
  void ScanExpression(GoExprCvm* node, uint64_t width, bool direct);
  void RecordLoad(GoIndExprCvm& load, uint64_t width, bool direct);
  void PropagateThroughPhis();
  uint32_t ConversionCost(const GoCvm& node) const;
  uint32_t TotalCost(const SmallBitSet& uses) const;
  bool Decide(const GoVar& variable, SmallBitSet& all, SmallBitSet& narrow) const;
  void Rewrite(GoVar::Common& variable, const SmallBitSet& all, const SmallBitSet& narrow);

  GoFunction& function_;
  IndexTable<const GoRootCvm> definitions_;
  IndexTable<GoIndExprCvm> uses_;
  std::map<uint32_t, SmallBitSet> usesOf_;
  VarSets definitionsOf_;
  VarSets phisOf_;
  VarSets entryUses_;
  std::map<uint32_t, SmallBitSet> phiInputs_;
  SmallBitSet openPhis_;
  std::set<int32_t> excluded_;
  SmallBitSet widenedUses_;
  SmallBitSet directUses_;
  std::vector<GoExprCvm*> detached_;
};
