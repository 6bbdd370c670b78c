// The live-range phase, first of every allocation pass: a walk over the forest in program order
// that numbers the points at which variables become live and die, and leaves in every variable
// its range of points and the set of variables live at the same time, and in every root the
// points at which its evaluation starts and ends. Static and constant variables take no part.
// The auto-variable layout reads what it leaves behind.
#pragma once

#include "compiler_core/codegen/phases/CgTreeRewriter.h"
#include "compiler_core/util/SmallBitSet.h"

#include <cstdint>
#include <vector>

class CgAccessRef;
class CgVariableLocation;
class CgVariableTab;

class CgLiverangePhase final : public CgTreeRewriter {
 public:
  CgLiverangePhase(CgInterface& target, CgVariableTab& variables);

  void BeginForest() override;
  bool EndForest() override;
  bool EnterFunction(const SmallBitSet&) override { return false; }
  void BeginBlock(const SmallBitSet& liveIn, int32_t loopDepth) override;
  void DebugRecord(const DiStep*) override {}
  void CallBegins(uintptr_t, CgCvm&) override {}
  void CallEnds(uintptr_t, CgCvm&) override {}
  void EndDebugRecords() override {}
  void BeforeNode(CgCvm&, Record*) override {}
  void AfterNode(CgCvm& node, Record* record) override;
  void DefineVariable(CgVarCvm& variable) override;
  void VariableDies(CgVarCvm& variable) override;
  void BeforeTree(CgRootCvm& root) override;
  void AfterTree(CgRootCvm& root) override;
  void BetweenOperands(CgCvm& node, Record* first) override;
  void AfterOperands(CgCvm& node, Record* first) override;
  void ApplyRule(int32_t, Record*, Record*) override {}

  void MakeLive(CgVariableLocation& variable, uint32_t point);
  void Kill(CgVariableLocation& variable);
  // A fresh point: the counter advanced.
  uint32_t NewPoint() { return ++point_; }
  uint32_t CurrentPoint() const { return point_; }

 private:
  // Every non-static variable of the set, live at one new point (none made for an empty set).
  void MakeSetLive(const SmallBitSet& numbers);
  void MakeWrittenLive(const CgAccessRef& access);
  void KillCallSequence(CgCvm& call);
  CgVariableLocation* Variable(uint32_t number) const;

  CgVariableTab& variables_;
  uint32_t point_ = 0;
  SmallBitSet live_;
  std::vector<CgVariableLocation*> pendingDeaths_;
  // Row a holds member (b - a - 1) for every b > a live together with a.
  std::vector<SmallBitSet> rows_;
};
