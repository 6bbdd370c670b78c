// The variable table: lookup by symbol and sub-key, creation, parking and compaction.
#include "compiler_core/optimizer/ir/GoVarTab.h"

#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/optimizer/ir/GoFailures.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbol.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

#include <algorithm>

namespace {

// Tables up to this size are not worth compacting.
constexpr size_t kCompactAbove = 96;

PaType* DataView(PaType* type) { return type && type->AsData() ? type->AsData() : type; }

}  // namespace

GoVarTab::~GoVarTab() {
  for (GoVar::Common* variable : created_) delete variable;
}

GoVar::Common* GoVarTab::Register(GoVar::Common* variable, std::vector<GoVar::Common*>& into) {
  created_.push_back(variable);
  variable->SetSerial(static_cast<uint32_t>(created_.size()));
  into.push_back(variable);
  return variable;
}

GoVar::Common* GoVarTab::At(int32_t index) const {
  if (index < 0 || index >= LiveCount()) FatalGeneralError("GoVarTab index out of range");
  return live_[static_cast<size_t>(index)];
}

GoVar::Common* GoVarTab::BySerial(uint32_t serial) const {
  return serial >= 1 && serial <= created_.size() ? created_[serial - 1] : nullptr;
}

GoVar::Common* GoVarTab::Find(const PaSymbol* symbol, uint32_t subKey) const {
  auto found = symbols_.find(symbol);
  if (found == symbols_.end()) return nullptr;
  for (GoVar::Common* variable : found->second)
    if (variable->SubKey() == subKey) return variable;
  return nullptr;
}

GoVar::Common* GoVarTab::CreateVariable(PaSymbol* symbol, uint32_t subKey) {
  if (GoVar::Common* known = Find(symbol, subKey)) {
    if (known->Number() < 0) {
      known->SetNumber(LiveCount());
      known->SetTableMark();
      live_.push_back(known);
      auto parked = std::find(parked_.begin(), parked_.end(), known);
      *parked = parked_.back();
      parked_.pop_back();
    }
    known->SetInUse(true);
    known->AsReal()->ResetUseFlagsFromSymbol();
    return known;
  }
  if (!symbol || !symbol->AsVariableSymbol()) GoInternalError("CreateVariable", "Not a variable");
  GoVar::Common* variable = Register(new GoVar::Real(symbol, LiveCount(), subKey), live_);
  symbols_[symbol].push_back(variable);
  return variable;
}

GoVar::Common* GoVarTab::CreateVariableFor(const GoVar& source, uint32_t subKey) {
  GoVar::Common* variable = CreateVariable(source.Symbol(), subKey);
  variable->SetType(source.Type());
  return variable;
}

GoVar::Common* GoVarTab::CloneVariable(const GoVar& source) {
  if (!source.Symbol()) return NewTemporary(source.Type());
  auto* copy = new GoVar::Real(source.Symbol(), LiveCount(), source.SubKey());
  Register(copy, live_);
  copy->SetType(source.Type());
  symbols_[source.Symbol()].push_back(copy);
  copy->SetAliasGroup(source.AliasGroup());
  copy->SetUseFlags(source.UseFlag(false), source.UseFlag(true));
  return copy;
}

GoVar::Common* GoVarTab::NewTemporary(PaType* type, bool pending, int32_t kind) {
  auto* temporary = new GoVar::Real(DataView(type), LiveCount(), kind == 1, kind == 2);
  return Register(temporary, pending ? pending_ : live_);
}

GoVar::Common* GoVarTab::NewSubVariable(GoVar::Common* enclosing, PaType* type, const std::string& name,
                                        int32_t offset) {
  auto* sub = new GoVar::Sub(enclosing, DataView(type), name, offset, LiveCount());
  enclosing->AddSubVariable(sub);
  return Register(sub, pending_);
}

GoVar::Common* GoVarTab::NewIndirectVariable(GoVar::Common* pointer, PaType* type, bool scanFlag) {
  auto* indirect = new GoVar::Indirect(pointer, DataView(type), LiveCount(), scanFlag);
  pointer->AddIndirectVariable(indirect);
  return Register(indirect, pending_);
}

void GoVarTab::Compact() {
  if (live_.size() <= kCompactAbove) return;
  size_t kept = 0;
  for (GoVar::Common* variable : live_) {
    if (variable->InUse() || variable->IsPinned() || variable->TableMark()) {
      variable->SetNumber(static_cast<int32_t>(kept));
      live_[kept++] = variable;
      continue;
    }
    if (GoVar::Sub* sub = variable->AsSub()) sub->EnclosingVariable()->RemoveSubVariable(sub);
    if (GoVar::Indirect* indirect = variable->AsIndirect()) indirect->PointerVariable()->RemoveIndirectVariable(indirect);
    parked_.push_back(variable);
    variable->SetNumber(-1);
  }
  live_.resize(kept);
}

void GoVarTab::AdmitPending() {
  for (GoVar::Common* variable : pending_) {
    variable->SetNumber(LiveCount());
    live_.push_back(variable);
  }
  pending_.clear();
}
