// Copy propagation: the loads of a variable that was assigned a copy of another variable (or,
// with flag 28, an address plus a loaded index) are replaced by the copied value where that
// definition alone reaches them and the copied value is certain to be unchanged. The copy
// itself stays for dead code elimination.
#pragma once

#include "compiler_core/optimizer/dataflow/GoReachingDef.h"

#include <deque>
#include <map>
#include <utility>
#include <vector>

class GoExprCvm;
class GoFunction;
class GoIndExprCvm;
class GoVar;

class GoCopyPropagation {
public:
  // One iteration over the function, whose data flow is current; answers whether a copy chain
  // was cut, so that another iteration (with the data flow rebuilt) may find more.
  static bool RunIteration(GoFunction& function);
};

// One propagatable assignment, keyed by its destination's number and its statement's serial.
struct GoCopyCandidate {
  GoVar* sourceVariable = nullptr;
  const GoRootCvm* sourceDefinition = nullptr;
  const GoRootCvm* root = nullptr;
  std::vector<GoIndExprCvm*> uses;
  // A pointer copy used once as an address and once in an increment stored back: the
  // post-increment shape, left alone.
  bool IsIncrementPair() const;
};

using GoCopyKey = std::pair<int32_t, uint32_t>;

class GoCopyPropagationScan final : public GoReachingDef {
public:
  GoCopyPropagationScan(GoFunction& function, std::map<GoCopyKey, GoCopyCandidate>& candidates,
                        std::deque<GoCopyKey>& order);

protected:
  void Visit(const GoRootCvm& root) override;

private:
  void Candidate(const GoRootCvm& root, const GoIndExprCvm& store);
  void Uses(const GoRootCvm& root);
  // The index load of an address plus index; null for another value.
  static const GoIndExprCvm* MatchAddressComputation(const GoExprCvm* value);
  GoCopyKey KeyOf(const GoVar& variable, const GoRootCvm* definition) const;

  std::map<GoCopyKey, GoCopyCandidate>& candidates_;
  std::deque<GoCopyKey>& order_;
  bool addresses_;
  bool high_;
};
