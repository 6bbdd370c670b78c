// Live ranges by points: definitions make a variable live at a new point, the end of a tree
// kills the variables that died in it, a block start kills what is not live into it and makes
// its live-in set live at one point; a variable that becomes live meets every live variable.
#include "compiler_core/codegen/phases/CgLiverangePhase.h"

#include "compiler_core/codegen/CgCallCvm.h"
#include "compiler_core/codegen/CgCvm.h"
#include "compiler_core/codegen/CgVariableLocation.h"
#include "compiler_core/codegen/CgVariableTab.h"
#include "compiler_core/codegen/inlineasm/CgInlineAsmInfo.h"
#include "compiler_core/codegen/phases/CgInlineAsmLiverangePhase.h"
#include "compiler_core/codegen/regal/CgRegalNodes.h"
#include "compiler_core/util/FatalGeneralError.h"

#include <algorithm>

namespace {

CgVariableLocation* VariableOf(BeLocation* location) {
  auto* cg = static_cast<CgLocation*>(location);
  CgVariableLocation* variable = cg ? cg->AsVariableLocation() : nullptr;
  return variable && !variable->IsStatic() ? variable : nullptr;
}

// The spill records a node got in the allocation pass; only those with a frame location count.
std::vector<CgVariableLocation*> SpillLocations(const CgCvm& node) {
  std::vector<CgVariableLocation*> locations;
  for (auto* r = static_cast<spill_node_C01*>(node.PhaseData()); r; r = r->next)
    if (CgVariableLocation* v = VariableOf(static_cast<BeLocation*>(r->fixedFrame))) locations.push_back(v);
  return locations;
}

}  // namespace

CgLiverangePhase::CgLiverangePhase(CgInterface& target, CgVariableTab& variables)
    : CgTreeRewriter(target, kWalkMode), variables_(variables), rows_(variables.LocationCount()) {}

CgVariableLocation* CgLiverangePhase::Variable(uint32_t number) const {
  if (number >= variables_.LocationCount()) return nullptr;
  CgVariableLocation* v = variables_.Location(number);
  return v && !v->IsStatic() ? v : nullptr;
}

void CgLiverangePhase::Kill(CgVariableLocation& variable) {
  if (variable.IsStatic()) return;
  live_.Erase(uint32_t(variable.Number()));
  variable.ExtendLiveRange(point_);
}

void CgLiverangePhase::MakeLive(CgVariableLocation& variable, uint32_t point) {
  if (variable.IsStatic()) return;
  auto pending = std::find(pendingDeaths_.begin(), pendingDeaths_.end(), &variable);
  if (pending != pendingDeaths_.end()) pendingDeaths_.erase(pending);
  const uint32_t number = uint32_t(variable.Number());
  if (live_.Insert(number)) {
    if (rows_.size() < variables_.LocationCount()) rows_.resize(variables_.LocationCount());
    for (uint32_t other : live_) {
      if (other == number) continue;
      const uint32_t low = std::min(other, number), high = std::max(other, number);
      rows_[low].Insert(high - low - 1);
    }
  }
  variable.ExtendLiveRange(point);
}

void CgLiverangePhase::MakeSetLive(const SmallBitSet& numbers) {
  std::vector<CgVariableLocation*> members;
  for (uint32_t n : numbers)
    if (CgVariableLocation* v = Variable(n)) members.push_back(v);
  if (members.empty()) return;
  const uint32_t point = NewPoint();
  for (CgVariableLocation* v : members) MakeLive(*v, point);
}

void CgLiverangePhase::MakeWrittenLive(const CgAccessRef& access) {
  if (!access.SideEffectSet().Empty()) {
    for (uint32_t n : access.SideEffectSet())
      if (CgVariableLocation* v = Variable(n)) MakeLive(*v, NewPoint());
    return;
  }
  if (CgVariableLocation* single = access.WriteLocation()) {
    if (!single->IsStatic()) MakeLive(*single, NewPoint());
    return;
  }
  MakeSetLive(access.WriteSet());
}

void CgLiverangePhase::BeginForest() {
  for (uint32_t n = 0; n < variables_.LocationCount(); ++n)
    if (CgVariableLocation* v = variables_.Location(n)) v->ResetLiveRange();
}

void CgLiverangePhase::BeginBlock(const SmallBitSet& liveIn, int32_t) {
  std::vector<CgVariableLocation*> leaving;
  for (uint32_t n : live_)
    if (!liveIn.Contains(n))
      if (CgVariableLocation* v = Variable(n)) leaving.push_back(v);
  for (CgVariableLocation* v : leaving) Kill(*v);
  MakeSetLive(liveIn);
}

void CgLiverangePhase::BeforeTree(CgRootCvm& root) { root.SetStartPoint(int32_t(point_)); }

void CgLiverangePhase::AfterTree(CgRootCvm& root) {
  root.SetEndPoint(int32_t(point_));
  while (!pendingDeaths_.empty()) {
    CgVariableLocation* v = pendingDeaths_.back();
    pendingDeaths_.pop_back();
    Kill(*v);
  }
}

void CgLiverangePhase::DefineVariable(CgVarCvm& variable) {
  if (CgVariableLocation* v = VariableOf(variable.Location())) MakeLive(*v, NewPoint());
}

void CgLiverangePhase::VariableDies(CgVarCvm& variable) {
  if (CgVariableLocation* v = VariableOf(variable.Location())) pendingDeaths_.push_back(v);
}

void CgLiverangePhase::BetweenOperands(CgCvm& node, Record*) {
  const std::vector<CgVariableLocation*> spills = SpillLocations(node);
  if (spills.empty()) return;
  const uint32_t point = NewPoint();
  for (CgVariableLocation* v : spills) MakeLive(*v, point);
}

void CgLiverangePhase::AfterOperands(CgCvm& node, Record*) {
  for (CgVariableLocation* v : SpillLocations(node)) Kill(*v);
}

void CgLiverangePhase::KillCallSequence(CgCvm& call) {
  CgCvm* at = call.Kind() == 1 ? call.Op1() : call.Op2();
  while (at && at->Kind() != 2) at = at->Op1();
  if (!at) return;
  if (CgVariableLocation* v = VariableOf(at->Location())) Kill(*v);
}

void CgLiverangePhase::AfterNode(CgCvm& node, Record*) {
  if (node.AsInd() && node.Access()) {
    if (node.Kind() == 49)
      MakeWrittenLive(node.Access());
    else
      MakeSetLive(node.Access().WriteSet());
    return;
  }
  if (node.Kind() == 2) {
    if (CgVariableLocation* v = VariableOf(node.Location())) MakeLive(*v, NewPoint());
    return;
  }
  // The statement's operands are visited by a CgInlineAsmLiverangePhase over the statement's
  // information, which drives the visit; without information it has no operands.
  if (!node.AsCallBase() && node.AsAsm()) {
    CgAsmCvm& statement = *node.AsAsm();
    const CgInlineAsmInfo* info = statement.GetInlineAsmInfo();
    if (!info) return;
    std::vector<BeLocation*> locations(info->OperandCount(), nullptr);
    for (const auto& [number, location] : statement.OperandLocations())
      if (number >= 0 && uint32_t(number) < locations.size()) locations[uint32_t(number)] = location;
    CgInlineAsmLiverangePhase operands(*this, locations);
    info->VisitOperands(operands);
    return;
  }
  if (!node.AsCallBase()) return;
  MakeWrittenLive(node.Access());
  MakeSetLive(node.Access().WriteSet());
  KillCallSequence(node);
}

bool CgLiverangePhase::EndForest() {
  BeginBlock(SmallBitSet(), 0);
  for (uint32_t n = 0; n < variables_.LocationCount() && n < rows_.size(); ++n)
    if (CgVariableLocation* v = variables_.Location(n)) v->SetInterference(rows_[n]);
  return true;
}
