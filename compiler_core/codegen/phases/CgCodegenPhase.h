// The code-generation phase: the last pass over every tree, in goal mode, whose rule actions
// emit the instructions and take their registers back from the allocator's queue in creation
// order, replaying the allocation pass rule for rule. Around a node's second operand it asks
// the target for the spill and reload code of the values the allocation pass spilled, unless
// the spilled value, its reload and its replacement all got one register. The function's entry
// tree is generated before its first block begins. Where variables live for the debug
// information is not tracked yet: those hooks stop loudly.
#pragma once

#include "compiler_core/codegen/phases/CgTreeRewriter.h"

class CgCodegenPhase final : public CgTreeRewriter {
 public:
  explicit CgCodegenPhase(CgInterface& target);

  bool EnterFunction(const SmallBitSet&) override { return true; }
  void BeginBlock(const SmallBitSet& liveIn, int32_t loopDepth) override;
  void DebugRecord(const DiStep* record) override;
  void CallBegins(uintptr_t, CgCvm&) override {}
  void CallEnds(uintptr_t, CgCvm&) override {}
  void EndDebugRecords() override;
  void BeforeNode(CgCvm& node, Record* record) override;
  void AfterNode(CgCvm&, Record*) override {}
  void DefineVariable(CgVarCvm& variable) override;
  void VariableDies(CgVarCvm& variable) override;
  void BeforeTree(CgRootCvm&) override {}
  void AfterTree(CgRootCvm& root) override;
  void BetweenOperands(CgCvm& node, Record* first) override;
  void AfterOperands(CgCvm& node, Record* first) override;
  void ApplyRule(int32_t action, Record* input, Record* output) override;
};
