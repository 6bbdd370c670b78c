// The code-generation phase: the last pass over every tree, in goal mode, whose rule actions
// emit the instructions and take their registers back from the allocator's queue in creation
// order, replaying the allocation pass rule for rule. Around a node's second operand it asks
// the target for the spill and reload code of the values the allocation pass spilled, unless
// the spilled value, its reload and its replacement all got one register. The function's entry
// tree is generated before its first block begins. Along the way it tells the debugger where
// each variable lives: the variables located now, and the changes since the last
// synchronisation point, collected in a pending record that the next statement, call point or
// return point takes.
#pragma once

#include "compiler_core/codegen/phases/CgTreeRewriter.h"
#include "compiler_core/util/SmallBitSet.h"

#include <memory>

class CgVariableLocation;
struct CgRuleReplay;
class CgVariableTab;
class EbkSyncInfo;

class CgCodegenPhase final : public CgTreeRewriter {
 public:
  CgCodegenPhase(CgInterface& target, CgVariableTab& variables);
  ~CgCodegenPhase() override;

  // With a replay noted by the allocation pass, every rule must take exactly the vertices the
  // same rule made there.
  void CheckRules(CgRuleReplay* replay) { replay_ = replay; }
  bool EndForest() override;

  // Starts and stops describing a variable's location.
  void Add(const CgVariableLocation* location);
  void Remove(const CgVariableLocation* location);

  bool EnterFunction(const SmallBitSet&) override { return true; }
  void BeginBlock(const SmallBitSet& liveIn, int32_t loopDepth) override;
  void DebugRecord(const DiStep* record) override;
  void CallBegins(uintptr_t, CgCvm&) override {}
  void CallEnds(uintptr_t, CgCvm&) override {}
  void EndDebugRecords() override;
  void BeforeNode(CgCvm& node, Record* record) override;
  void AfterNode(CgCvm& node, Record* record) override;
  void DefineVariable(CgVarCvm& variable) override;
  void VariableDies(CgVarCvm& variable) override;
  void BeforeTree(CgRootCvm&) override {}
  void AfterTree(CgRootCvm& root) override;
  void BetweenOperands(CgCvm& node, Record* first) override;
  void AfterOperands(CgCvm& node, Record* first) override;
  void ApplyRule(int32_t action, Record* input, Record* output) override;

 private:
  EbkSyncInfo& Pending();

  SmallBitSet located_;
  std::unique_ptr<EbkSyncInfo> pending_;
  CgVariableTab& variables_;
  CgRuleReplay* replay_ = nullptr;
};
