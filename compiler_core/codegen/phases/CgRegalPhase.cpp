// The allocation pass's hooks: loop weights, register variables across block boundaries, uses
// of register variables, spill records between a node's operands and their reloads after it.
#include "compiler_core/codegen/phases/CgRegalPhase.h"

#include "compiler_core/codegen/phases/CgInlineAsmRegalPhase.h"

#include "compiler_core/codegen/CgCvm.h"
#include "compiler_core/codegen/CgInterface.h"
#include "compiler_core/codegen/CgTable.h"
#include "compiler_core/codegen/CgVariableLocation.h"
#include "compiler_core/codegen/CgVariableTab.h"
#include "compiler_core/codegen/base/BeMessages.h"
#include "compiler_core/codegen/phases/CgForestPhaseRunner.h"
#include "compiler_core/codegen/regal/CgRegal.h"
#include "compiler_core/codegen/phases/CgInlineAsmRegalPhase.h"
#include "compiler_core/util/FatalGeneralError.h"

#include <vector>

namespace {

C01::reg_node* VertexOf(const CgVariableLocation* location) {
  return location ? static_cast<C01::reg_node*>(location->AllocatorNode()) : nullptr;
}

C01::reg_node** ValueWord(CgTreeRewriter::Record* record) {
  return reinterpret_cast<C01::reg_node**>(&CgRegalPhase::Value(record));
}

// A record a pattern matched is not reduced: it still holds its tree node, and only its
// operands' records hold values.
bool HoldsValues(CgTreeRewriter::Record* record, const CgCvm* node) {
  return CgRegalPhase::Value(record) != static_cast<const void*>(node);
}

}  // namespace

CgRegalPhase::CgRegalPhase(CgInterface& target, CgVariableTab& variables)
    : CgTreeRewriter(target, kGoalMode), variables_(variables) {}

void CgRegalPhase::BeginBlock(const SmallBitSet& liveIn, int32_t loopDepth) {
  CgInterface& target = Target();
  const int64_t weight = target.UseFrequencyWeights() ? CgInterface::ClampFrequencyWeight(target.FrequencyWeight(loopDepth)) : 1;
  set_frequency_C01(weight);
  auto registerVariable = [this](uint32_t number) -> C01::reg_node* {
    if (number >= variables_.LocationCount()) return nullptr;
    const CgVariableLocation* location = variables_.Location(number);
    return location && !location->IsParameter() ? VertexOf(location) : nullptr;
  };
  // The set changes under the kills: walk a copy.
  const SmallBitSet live = live_variables_C01();
  for (uint32_t number : live)
    if (!liveIn.Contains(number))
      if (C01::reg_node* v = registerVariable(number)) kill_regvar_C01(v);
  for (uint32_t number : liveIn)
    if (C01::reg_node* v = registerVariable(number)) unkill_regvar_C01(v);
  forget_values_C01();
}

bool CgRegalPhase::EndForest() {
  BeginBlock(SmallBitSet(), 1);
  return true;
}

void* CgRegalPhase::NodeValue(CgCvm& node) {
  CgVarCvm* variable = node.AsVar();
  C01::reg_node* vertex = variable ? VertexOf(variable->VariableLocation()) : nullptr;
  return vertex ? static_cast<void*>(vertex) : static_cast<void*>(&node);
}

void CgRegalPhase::BeforeNode(CgCvm& node, Record* record) {
  set_current_node_C01(reinterpret_cast<uintptr_t>(&node));
  Value(record) = NodeValue(node);
  if (CgAsmCvm* statement = node.Kind() == 60 ? node.AsAsm() : nullptr) CgRunAsmRegalPhase(*statement, nullptr);
  CgVarCvm* variable = node.AsVar();
  C01::reg_node* vertex = variable ? VertexOf(variable->VariableLocation()) : nullptr;
  if (!is_regvar_C01(vertex)) return;
  auto* parent = static_cast<CgCvm*>(node.Parent());
  const bool storeTarget = parent && parent->DefinedVariable() == variable;
  if (!storeTarget) increment_count_C01(vertex);
  if (variable->IsLastUse()) delayed_kill_C01(vertex);
}

void CgRegalPhase::AfterNode(CgCvm& node, Record*) {
  if (node.Kind() != 10) return;
  // The parameters whose copy at entry went to a partner variable end here.
  for (uint32_t i = 0; i < variables_.ParameterCount(); ++i) {
    const CgVariableTab::Parameter& parameter = variables_.ParameterAt(i);
    if (!parameter.location || !parameter.location->IsParameter()) break;
    if (parameter.partner) release_C01(VertexOf(parameter.location));
  }
}

void CgRegalPhase::DefineVariable(CgVarCvm& variable) {
  C01::reg_node* vertex = VertexOf(variable.VariableLocation());
  if (is_regvar_C01(vertex)) unkill_regvar_C01(vertex);
}

spill_node_C01* CgRegalPhase::AllocSpillRegisters(Record* record, const CgCvm* node, uint32_t direction,
                                                  uint32_t marker, spill_node_C01* chain) {
  struct Step {
    Record* record;
    const CgCvm* node;
    uint32_t direction;
    uint32_t marker;
  };
  // Explicit stack, same order as the recursion: the record, then its op2 subtree, then op1.
  std::vector<Step> pending{{record, node, direction, marker}};
  while (!pending.empty()) {
    const Step step = pending.back();
    pending.pop_back();
    if (step.marker == 0 || step.marker == 0x80000000u)
      BeInternalError("CgRegalPhase::AllocSpillRegisters", "Illegal argument path");
    if (HoldsValues(step.record, step.node))
      chain = spill_C01(ValueWord(step.record), int32_t(step.direction | step.marker), chain);
    const CgCvm* first = step.node ? step.node->Op1() : nullptr;
    const CgCvm* second = step.node ? step.node->Op2() : nullptr;
    if (step.record->first) pending.push_back({step.record->first, first, step.direction, step.marker << 1});
    if (step.record->second)
      pending.push_back({step.record->second, second, step.direction | step.marker, step.marker << 1});
  }
  return chain;
}

void CgRegalPhase::BetweenOperands(CgCvm& node, Record* first) {
  const CgCvm* operand = node.Op2First() && node.Op2() ? node.Op2() : node.Op1();
  spill_node_C01* chain = HoldsValues(first, operand) ? spill_C01(ValueWord(first), 1, nullptr) : nullptr;
  if (first->second) chain = AllocSpillRegisters(first->second, operand ? operand->Op2() : nullptr, 1, 2, chain);
  if (first->first) chain = AllocSpillRegisters(first->first, operand ? operand->Op1() : nullptr, 0, 2, chain);
  node.SetPhaseData(chain);
}

void CgRegalPhase::AfterOperands(CgCvm& node, Record*) {
  for (auto* r = static_cast<spill_node_C01*>(node.PhaseData()); r; r = r->next) {
    unspill_C01(r, Target().SpillWeight(r->cls));
    r->word = nullptr;
  }
}

void CgRegalPhase::ApplyRule(int32_t action, Record* input, Record* output) {
  Table().RunAllocationAction(action, input, output);
  if (replay_) replay_->made.push_back(regal_vertices_made_C01());
}

bool CgRunRegalPhase(CgForestPhaseRunner& runner, CgFlowGraph& blocks, const CgBlockLiveness& liveness,
                     CgInterface& target, CgVariableTab& variables, CgRuleReplay* replay) {
  CgRegalPhase phase(target, variables);
  phase.NoteRules(replay);
  return runner.Run(blocks, liveness, phase);
}
