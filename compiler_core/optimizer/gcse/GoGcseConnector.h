// The placement of one CSE group's stores: stores of several blocks merge into their lowest
// common dominator when the expression may be computed there and it pays, every load is tied
// to the stores that reach its block, a store leaves its loops for the block the loop analysis
// chose, and stores that serve too little go. Merging and moving need code motion (flag 6).
#pragma once

#include "compiler_core/optimizer/gcse/GoGcseStoreList.h"

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

class GoBasicBlock;
class GoCseController;
class GoDependentLoadCvm;
class GoDependentStoreCvm;
class GoGcseImpl;
class GoRootCvm;
class SmallBitSet;

class GoGcseConnector {
public:
  // `sizeGoal` and `placementFlags` start the two flag bits; both go when a load was not
  // kept by the pass's own rules.
  GoGcseConnector(GoGcseImpl& gcse, GoCseController* controller, bool sizeGoal, bool placementFlags);

  void AddLoad(GoDependentLoadCvm* load) { pending_.push_back(load); }
  void AddStore(GoDependentStoreCvm* store) { stores_.Add(store); }

  void ConnectNodes();
  // Merges one pair of stores; true when it did.
  bool TryHoistingToLCD();
  // Moves the store out of its loops where allowed; true when the store is to go. The map
  // takes each kept store under the block it was moved to.
  bool TryHoistingInvariant(GoDependentStoreCvm* store, std::map<int32_t, GoDependentStoreCvm*>* moved);
  GoBasicBlock* CommonDominator(GoBasicBlock* a, GoBasicBlock* b);
  // Whether the stored expression, computed at its statement in `from`, may be computed at
  // the end of `to`, which dominates `from`.
  bool CanMove(GoBasicBlock* from, GoBasicBlock* to, GoDependentStoreCvm* store);
  void ForgetStore(GoDependentStoreCvm* store);

private:
  // `weights` is filled on first need and holds while the stores stand.
  bool Merges(GoDependentStoreCvm* f, GoDependentStoreCvm* g, std::optional<std::map<int32_t, double>>& weights);
  bool OffStraightPath(GoBasicBlock* m, GoBasicBlock* t, GoBasicBlock* v);
  std::map<int32_t, double> LevelWeights() const;
  // Ends the store when it serves no load, or a single load not loop-invariant.
  void DropIfUseless(GoDependentStoreCvm* store);
  // Whether a block on some path from `to` down to `from`, both left out, may write one of
  // `variables`.
  bool WrittenBetween(GoBasicBlock* from, GoBasicBlock* to, const std::vector<uint32_t>& variables);
  bool NoWriteBefore(GoDependentStoreCvm* store, const SmallBitSet& read);

  GoGcseImpl& gcse_;
  GoCseController* controller_;
  std::vector<GoDependentLoadCvm*> pending_;
  GoGcseStoreList stores_;
  bool codeMotion_;
  uint8_t flags_;
};

// Puts the statement right before the closing jump or switch of the block, and before a
// conditional jump standing before that; for a merge also an exception switch may close the
// block and a jump whose statement holds a call may stand before. Other closing statements
// are reported at `place`.
void GoGcseMoveToEnd(GoRootCvm* statement, GoBasicBlock* block, bool forMerge, const char* place);
