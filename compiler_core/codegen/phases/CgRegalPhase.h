// The register-allocation phase: the pass over every tree, in goal mode, whose rule actions
// build the allocator's interference graph. It keeps the allocator told of the block's loop
// weight, of the register variables that live into each block, of every variable use, and of
// the values that must survive a node's second operand (spill records, kept in the node's
// phase data for the code-generation pass). `CgRunRegalPhase` is one such pass over a whole
// function, as each iteration of the per-function loop runs it.
#pragma once

#include "compiler_core/codegen/phases/CgTreeRewriter.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class CgBlockLiveness;
class CgFlowGraph;
class CgForestPhaseRunner;
class CgVariableTab;
struct spill_node_C01;

// A test mode of the two passes: the allocation pass notes after every rule how many vertices
// exist, and the code pass checks after the same rule that it has taken exactly those.
struct CgRuleReplay {
  std::vector<int32_t> made;
  size_t checked = 0;
};

class CgRegalPhase final : public CgTreeRewriter {
 public:
  CgRegalPhase(CgInterface& target, CgVariableTab& variables);

  bool EndForest() override;
  bool EnterFunction(const SmallBitSet&) override { return false; }
  void BeginBlock(const SmallBitSet& liveIn, int32_t loopDepth) override;
  void DebugRecord(const DiStep*) override {}
  void CallBegins(uintptr_t, CgCvm&) override {}
  void CallEnds(uintptr_t, CgCvm&) override {}
  void EndDebugRecords() override {}
  void BeforeNode(CgCvm& node, Record* record) override;
  void AfterNode(CgCvm& node, Record* record) override;
  void DefineVariable(CgVarCvm& variable) override;
  void VariableDies(CgVarCvm&) override {}
  void BeforeTree(CgRootCvm&) override {}
  void AfterTree(CgRootCvm&) override {}
  void BetweenOperands(CgCvm& node, Record* first) override;
  void AfterOperands(CgCvm& node, Record* first) override;
  void ApplyRule(int32_t action, Record* input, Record* output) override;

  // The spill records of one record subtree, `node` the tree node it was made for; `direction`
  // holds the operand choices so far (0 op1, 1 op2, from the least significant bit) and
  // `marker` the bit above them.
  spill_node_C01* AllocSpillRegisters(Record* record, const CgCvm* node, uint32_t direction, uint32_t marker,
                                      spill_node_C01* chain);
  void NoteRules(CgRuleReplay* replay) { replay_ = replay; }

  // The word of a record that holds its value: a vertex or node list, or the tree node.
  static void*& Value(Record* record) { return reinterpret_cast<void**>(record)[2]; }
  // The value both passes give a node's record before its rules: the allocator vertex of a
  // variable node's location, else the node itself.
  static void* NodeValue(CgCvm& node);

 private:
  CgVariableTab& variables_;
  CgRuleReplay* replay_ = nullptr;
};

// One allocation pass over every tree of the function. The iteration around it belongs to the
// caller: `init_regal_C01` and the storage allocators' preparation before, `assign_colors_C01`
// after. False when the phase could not reduce a tree.
bool CgRunRegalPhase(CgForestPhaseRunner& runner, CgFlowGraph& blocks, const CgBlockLiveness& liveness,
                     CgInterface& target, CgVariableTab& variables, CgRuleReplay* replay = nullptr);
