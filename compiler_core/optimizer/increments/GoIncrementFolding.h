// Folds a statement that steps a variable by a constant (t = t + k, or the pair v = t;
// t = v + k) into an access that uses the variable: a post-increment or post-decrement where
// the uses come before the step, an update access where the use comes after it. Every fold is
// put to the target, which knows its auto-modifying accesses. Runs once per function in phase
// 3 from the medium level up; needs the dominator tree and a current data flow.
#pragma once

#include "compiler_core/optimizer/rootaccess/GoAccessSets.h"

#include <cstdint>
#include <map>
#include <set>
#include <vector>

class GoBasicBlock;
class GoDataFlowImpl;
class GoExprCvm;
class GoFunction;
class GoIndExprCvm;
class GoRootCvm;
class GoSimpleMaker;
class GoTargetControlAdvanced;

class GoIncrementFolding {
public:
  // Answers whether a statement changed.
  static bool RunOnFunction(GoFunction& function);

private:
  enum Form : int32_t { kUpdateOfLaterUse = 0, kPostModifyOfEarlierUses = 1, kCopyAndStep = 2 };
  struct Use {
    GoIndExprCvm* load;
    GoRootCvm* statement;
  };
  struct Candidate {
    GoRootCvm* stepping;
    GoRootCvm* copy;
    int32_t step;
    Form form;
    std::vector<Use> uses;
    // The constant of the stepping addition, whose type an update access's step takes.
    const GoExprCvm* stepConstant;
  };

  explicit GoIncrementFolding(GoFunction& function);
  bool Run();
  void FoldBlock(GoBasicBlock& block);
  void CountLoadsOfLoads(const GoBasicBlock& block);
  void TryStepping(GoBasicBlock& block, GoRootCvm& statement, GoIndExprCvm& store);
  void TryCopyAndStep(GoBasicBlock& block, GoRootCvm& statement, GoIndExprCvm& store);
  bool FoldForward(GoBasicBlock& block, Candidate& candidate, const GoVar& variable);
  void FoldBackward(GoBasicBlock& block, Candidate candidate, const GoVar& variable);
  const GoBasicBlock* OnlyPredecessor(const GoBasicBlock& block, const GoVar& variable) const;
  // The load of the variable in the statement that may take the step, or null.
  GoIndExprCvm* FoldableUse(const GoRootCvm& statement, const GoVar& variable) const;
  bool Touches(const GoRootCvm& statement, const GoVar& variable, bool reads, bool writes) const;
  bool Allows(GoIndExprCvm& use, const GoIndExprCvm& stepped, int32_t op, int32_t step, int32_t accumulated);
  void Rewrite(const Candidate& candidate);
  GoExprCvm* UpdateAccess(const Candidate& candidate, GoIndExprCvm& use);
  GoExprCvm* PostModify(const Candidate& candidate, GoIndExprCvm& use, int32_t difference);

  GoFunction& function_;
  GoDataFlowImpl& dataFlow_;
  GoTargetControlAdvanced& target_;
  GoSimpleMaker& maker_;
  GoAccessSets summaries_;
  // Loads whose address is a load, by the outer load's value number, over the function; per
  // block the loads claimed by a fold and the folds found.
  std::map<uint32_t, int32_t> loadOfLoads_;
  std::set<const GoExprCvm*> excluded_;
  std::vector<Candidate> candidates_;
  bool changed_ = false;
};
