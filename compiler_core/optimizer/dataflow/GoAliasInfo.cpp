// The classification of a function's variables into the sets the alias answers are made of,
// and the answers for indirect accesses, calls and inline assembly.
#include "compiler_core/optimizer/dataflow/GoAliasInfo.h"

#include "compiler_core/optimizer/dataflow/GoFunctionEffects.h"
#include "compiler_core/optimizer/ir/GoAccessNodes.h"
#include "compiler_core/optimizer/ir/GoAddressWalk.h"
#include "compiler_core/optimizer/ir/GoAliasGroup.h"
#include "compiler_core/optimizer/ir/GoFunction.h"
#include "compiler_core/optimizer/ir/GoInitializerPieceSkipper.h"
#include "compiler_core/optimizer/ir/GoVarTab.h"
#include "compiler_core/optimizer/settings/GoOptimizeSettings.h"
#include "compiler_core/parser/tqf_specific/objects/PaDataSymbolQueries.h"
#include "compiler_core/parser/tqf_specific/objects/PaFunctionEffects.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbol.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {

constexpr int32_t kTypeBasedFlag = 25;

// Collects the variable symbols an initializer takes the address of, in walk order.
class InitializerWalker final : public GoInitializerPieceSkipper {
public:
  explicit InitializerWalker(std::vector<PaSymbol*>& symbols) : symbols_(symbols) {}
  void SymbolAddress(PaType*, PaSymbol* symbol, const SsValue&) override { Note(symbol); }
  void SymbolAddressOffset(PaType*, PaSymbol* symbol, const SsValue&) override { Note(symbol); }

private:
  void Note(PaSymbol* symbol) {
    if (symbol && symbol->AsVariableSymbol()) symbols_.push_back(symbol);
  }
  std::vector<PaSymbol*>& symbols_;
};

// Static storage that code outside the function reaches by name.
bool IsVisibleData(PaSymbol* symbol) {
  PaDataSymbol* data = symbol ? symbol->AsDataSymbol() : nullptr;
  return data && data->HasStaticStorage();
}

void AddWithParts(SmallBitSet& set, uint32_t number, const GoVar& variable) {
  set.Insert(number);
  if (variable.HasSubVariables()) set.UnionWith(variable.SubVariableNumbers());
}

bool IsPlainInteger(PaType* type) { return type->AsInteger() && !type->AsInteger()->AsEnum(); }

bool IsAggregate(PaType* type) { return type->AsStruct() || type->AsUnion(); }

// A character access may touch an object of any type.
bool IsCharacter(PaType* plain) { return IsPlainInteger(plain) && plain->BitWidth() == 8; }

// The effects "#pragma function_effects" gives the routine a direct call names, when it says
// the routine touches no state but errno and what its arguments point at; absent otherwise.
PaFunctionEffects DescribedCallee(const GoCallCvm* call) {
  const GoFuncAddrCvm* callee = call && call->AsFCall() && call->Op1() ? call->Op1()->AsFuncAddr() : nullptr;
  const PaFunctionEffects effects = FunctionEffects(callee ? callee->Function() : nullptr);
  return MayTouchState(effects) ? PaFunctionEffects{} : effects;
}

// The variable an argument is the plain address of, conversions looked through; null for any
// other argument.
const GoVar* ArgumentVariable(const GoExprCvm* argument) {
  while (argument && argument->Kind() == go_convert) argument = argument->Op1();
  return argument && argument->AsVarAddr() ? GoAddressedVariable(argument) : nullptr;
}

// The pointer says nothing of what it points at when it points at characters, nothing or code.
PaType* PointedToData(PaType* type) {
  PaType* plain = type ? type->Unqualified() : nullptr;
  PaType* target = plain && plain->AsPointer() ? plain->PointedToType() : nullptr;
  if (!target) return nullptr;
  target = target->Unqualified();
  return target->AsVoid() || target->AsFunction() || IsCharacter(target) ? nullptr : target;
}

// The summary of the routine a direct call names, when it is one made from the routine's code
// (a placeholder, or a routine calling code nobody knows, says nothing) and the linker cannot
// put another unit's definition in its place (a weak one).
const GoFunctionEffects* SummarisedCallee(const GoCallCvm* call) {
  const GoFuncAddrCvm* callee = call && call->AsFCall() && call->Op1() ? call->Op1()->AsFuncAddr() : nullptr;
  if (!callee || !callee->Function() || callee->Function()->IsWeak()) return nullptr;
  const GoFunctionEffects* summary = GoFunctionEffectsTable::Instance().Find(callee->Function());
  return summary && !(summary->flags & GoFunctionEffects::kCallsUnknown) ? summary : nullptr;
}

// Only the first two parameters can be said to be left alone.
constexpr uint32_t kDescribedParameters = 2;

}  // namespace

namespace go_alias_info {

const std::vector<PaSymbol*>& InitializerReferences(GoVarTab& table, PaSymbol* symbol, PaInitializer& initializer) {
  auto [entry, made] = table.InitializerReferences().try_emplace(symbol);
  if (made) {
    InitializerWalker walker(entry->second);
    initializer.TraverseBasicTypes(walker);
  }
  return entry->second;
}

}  // namespace go_alias_info

bool GoAliasTypesMayAlias(PaType* object, PaType* access) {
  PaType* target = access->Unqualified();
  if (IsAggregate(target)) return true;
  PaType* type = object->Unqualified();
  while (!type->IsSame(target) && type->AsArray()) type = type->ElementType()->Unqualified();
  if (type->IsSame(target) || IsAggregate(type)) return true;
  if (!IsPlainInteger(type) || !IsPlainInteger(target)) return false;
  return type->SignedType()->IsSame(target->SignedType());
}

GoAliasInfo::GoAliasInfo(GoFunction& function, bool typeSafe)
    : function_(function),
      varTab_(function.VarTab()),
      typeBased_(typeSafe && function.Settings().IsEnabled(kTypeBasedFlag)) {}

void GoAliasInfo::WalkReadOnlyInitializers() {
  // The walk may make variables: those come after the ones being looked at.
  const int32_t count = varTab_.LiveCount();
  for (int32_t i = 0; i < count; ++i) {
    PaSymbol* symbol = varTab_.At(i)->Symbol();
    if (!IsVisibleData(symbol) || !IsConstOrRoPlacement(symbol)) continue;
    PaDataSymbol* data = symbol->AsDataSymbol();
    if (!data->HasInitializer() || !data->Initializer()) continue;
    for (PaSymbol* referenced : go_alias_info::InitializerReferences(varTab_, symbol, *data->Initializer()))
      varTab_.GetVariable(referenced);
  }
  varTab_.AdmitPending();
}

void GoAliasInfo::CollectStaticReferences(SmallBitSet& out, bool exposure) {
  WalkReadOnlyInitializers();
  const uint32_t n = static_cast<uint32_t>(varTab_.LiveCount());
  for (SmallBitSet* set : {&addressExposed_, &visible_, &observable_, &readOnly_, &privateObjects_, &indirect_,
                           &indirectMemory_, &indirectlyObservable_, &special_, &out})
    *set = SmallBitSet(n);
  groupSets_.clear();
  typeSets_.clear();
  summarySets_.clear();
  groupsExist_ = false;
  SmallBitSet ungrouped(n);
  tied_.clear();
  for (uint32_t f = 0; f < n; ++f) {
    ClassifyVariable(f, exposure, ungrouped);
    const GoVar::Common& v = *varTab_.At(static_cast<int32_t>(f));
    if (v.HasAliasingIndirects()) tied_.emplace_back(f, v.AliasingIndirectNumbers());
  }
  // Looking up ancestors gives each group the exposed variables of its enclosing groups.
  std::map<const GoAliasGroup*, SmallBitSet> own = groupSets_;
  for (auto& [group, set] : groupSets_) {
    for (const GoAliasGroup* up = group->Parent(); up; up = up->Parent()) {
      auto found = own.find(up);
      if (found == own.end()) break;
      set.UnionWith(found->second);
    }
    set.UnionWith(ungrouped);
  }
  observable_ = SmallBitSet::Union(visible_, indirectlyObservable_);
  out.UnionWith(observable_);
}

void GoAliasInfo::ClassifyVariable(uint32_t f, bool exposure, SmallBitSet& ungrouped) {
  GoVar::Common& v = *varTab_.At(static_cast<int32_t>(f));
  PaSymbol* symbol = v.Symbol();
  const bool visible = IsVisibleData(symbol) && !symbol->IsAddressConstant();
  // A visible object counts as exposed below whatever its flags say.
  const bool exposed = !visible && v.UseFlag(exposure);
  if (exposed) {
    addressExposed_.Insert(f);
    if (GoAliasGroup* group = v.AliasGroup()) {
      groupsExist_ = true;
      auto [entry, made] = groupSets_.try_emplace(group, varTab_.LiveCount());
      entry->second.Insert(f);
    } else {
      ungrouped.Insert(f);
    }
  }
  if (visible) {
    AddWithParts(visible_, f, v);
    if (IsConstOrRoPlacement(symbol)) AddWithParts(readOnly_, f, v);
    if (symbol->IsSpecialObject()) {
      readOnly_.Insert(f);
      special_.Insert(f);
    }
    // Another unit may hold the address of any static object: an access through a pointer
    // can reach it even when this function never takes its address.
    addressExposed_.Insert(f);
    ungrouped.Insert(f);
  }
  if (v.IsIndirectMemory()) {
    indirect_.Insert(f);
    indirectMemory_.Insert(f);
    // Memory tied to a local is that local's: only this function can reach it.
    const GoVar::Common* related = v.RelatedVariable();
    if (v.InUse() && !(related && related->IsLocal())) indirectlyObservable_.Insert(f);
  }
  if (v.EnclosingVariable()) indirect_.Insert(f);
}

const SmallBitSet& GoAliasInfo::GroupSet(GoAliasGroup* group) const {
  if (!groupsExist_ || !group) return addressExposed_;
  auto found = groupSets_.find(group);
  return found == groupSets_.end() ? addressExposed_ : found->second;
}

const SmallBitSet& GoAliasInfo::TypeAccessSet(PaType* type) {
  auto [entry, made] = typeSets_.try_emplace(type, static_cast<uint32_t>(varTab_.LiveCount()));
  if (!made) return entry->second;
  const int32_t n = varTab_.LiveCount();
  // Many variables share a type, and comparing types is what costs: each is compared once.
  std::unordered_map<const PaType*, bool> mayAlias;
  for (int32_t i = 0; i < n; ++i) {
    const GoVar::Common& v = *varTab_.At(i);
    PaType* own = v.Type();
    if (!own) continue;
    if (v.IsIndirectMemory() && own->AsInteger()) {
      if (v.RelatedVariable()) continue;
      if (own->BitWidth() == 8) {
        entry->second.Insert(static_cast<uint32_t>(i));
        continue;
      }
    }
    auto [answer, asked] = mayAlias.try_emplace(own, false);
    if (asked) answer->second = GoAliasTypesMayAlias(own, type);
    if (answer->second) entry->second.Insert(static_cast<uint32_t>(i));
  }
  return entry->second;
}

void GoAliasInfo::ExpressionAccess(SmallBitSet& out, GoAliasGroup* group, const GoIndExprCvm* node) {
  const SmallBitSet& reach = GroupSet(group);
  PaType* type = node ? node->Type() : nullptr;
  if (!typeBased_ || !type) {
    out = reach;
    return;
  }
  PaType* plain = type->Unqualified();
  if (IsCharacter(plain)) {
    out = reach;
    return;
  }
  out = SmallBitSet::Intersection(reach, TypeAccessSet(plain));
}

void GoAliasInfo::AddIndirectAliases(SmallBitSet& out, const GoVar& variable) const {
  if (variable.HasAliasingIndirects()) out.UnionWith(variable.AliasingIndirectNumbers());
  if (indirectMemory_.Empty() || variable.IsIndirectMemory() || variable.Number() < 0) return;
  if (addressExposed_.Contains(static_cast<uint32_t>(variable.Number()))) out.UnionWith(indirectMemory_);
}

void GoAliasInfo::AddTiedMemory(SmallBitSet& out) const {
  for (const auto& [number, memory] : tied_)
    if (out.Contains(number)) out.UnionWith(memory);
}

void GoAliasInfo::CallEffects(const GoCallCvm* call, SmallBitSet& reads, SmallBitSet& writes, uint8_t& clobber) {
  const PaFunctionEffects described = DescribedCallee(call);
  if (!described.present) {
    if (const GoFunctionEffects* summary = SummarisedCallee(call)) {
      SummaryEffects(*summary, reads, writes, clobber);
      return;
    }
    // The callee may be any routine of the program.
    reads = SmallBitSet::Union(observable_, GroupSet(nullptr));
    writes = SmallBitSet::Difference(reads, readOnly_);
    clobber = 1;
    return;
  }
  clobber = 0;
  reads.Clear();
  writes.Clear();
  if (MayTouchStateOrErrno(described)) AddErrno(writes);
  uint32_t parameter = 0;
  for (const GoExprCvm* cell = call->Op2(); cell && cell->Kind() == go_arg; cell = cell->Op1(), ++parameter) {
    const bool read = parameter >= kDescribedParameters || MayRead(described, parameter);
    const bool written = parameter >= kDescribedParameters || MayWrite(described, parameter);
    if (!read && !written) continue;
    const SmallBitSet targets = ArgumentTargets(*cell);
    if (read) reads.UnionWith(targets);
    if (written) writes.UnionWith(targets);
  }
}

void GoAliasInfo::SummaryEffects(const GoFunctionEffects& summary, SmallBitSet& reads, SmallBitSet& writes,
                                 uint8_t& clobber) {
  auto [entry, made] = summarySets_.try_emplace(&summary);
  if (made) {
    entry->second.first = SummarySet(summary.readSymbols, summary.flags & GoFunctionEffects::kReadsMemory);
    entry->second.second = SmallBitSet::Difference(
        SummarySet(summary.writtenSymbols, summary.flags & GoFunctionEffects::kWritesMemory), readOnly_);
  }
  reads = entry->second.first;
  writes = entry->second.second;
  clobber = summary.flags & (GoFunctionEffects::kReadsMemory | GoFunctionEffects::kWritesMemory) ? 1 : 0;
}

SmallBitSet GoAliasInfo::SummarySet(const std::vector<PaSymbol*>& symbols, bool anyMemory) const {
  if (anyMemory) return SmallBitSet::Union(observable_, GroupSet(nullptr));
  SmallBitSet set(static_cast<uint32_t>(varTab_.LiveCount()));
  if (symbols.empty()) return set;
  // Memory behind this function's pointers may be a global the callee names.
  set.UnionWith(indirectlyObservable_);
  const std::unordered_set<const PaSymbol*> named(symbols.begin(), symbols.end());
  for (uint32_t number : visible_) {
    const GoVar* variable = varTab_.At(static_cast<int32_t>(number));
    while (const GoVar* enclosing = variable->EnclosingVariable()) variable = enclosing;
    if (named.count(variable->Symbol())) set.Insert(number);
  }
  return set;
}

void GoAliasInfo::AddErrno(SmallBitSet& writes) const {
  for (uint32_t number : SmallBitSet::Difference(visible_, privateObjects_)) {
    const PaSymbol* symbol = varTab_.At(static_cast<int32_t>(number))->Symbol();
    const std::string name = symbol ? symbol->Name() : std::string();
    if (name == "errno" || name == "__zrn_Errno") {
      writes.Insert(number);
      return;
    }
  }
}

SmallBitSet GoAliasInfo::ArgumentTargets(const GoExprCvm& cell) {
  SmallBitSet targets(static_cast<uint32_t>(varTab_.LiveCount()));
  if (const GoVar* variable = ArgumentVariable(cell.Op2())) {
    if (variable->Number() >= 0) AddWithParts(targets, static_cast<uint32_t>(variable->Number()), *variable);
    return targets;
  }
  targets.UnionWith(GroupSet(nullptr));
  if (PaType* target = typeBased_ ? PointedToData(cell.Type()) : nullptr) targets.IntersectWith(TypeAccessSet(target));
  return targets;
}

void GoAliasInfo::AsmEffects(const GoAsmCvm& node, SmallBitSet& reads, SmallBitSet& writes, uint8_t& clobber) {
  for (const GoExprCvm* link = node.Op1(); link; link = link->Op1())
    if (const GoAsmArgCvm* argument = link->AsAsmArg()) AsmArgumentEffect(*argument, reads, writes, clobber);
}

void GoAliasInfo::AsmArgumentEffect(const GoAsmArgCvm& argument, SmallBitSet& reads, SmallBitSet& writes,
                                    uint8_t& clobber) {
  const GoAsmOperand& operand = argument.Operand();
  if (operand.clobber) {
    if (operand.constraint != "memory") return;
    for (SmallBitSet* set : {&reads, &writes}) {
      set->UnionWith(observable_);
      set->UnionWith(addressExposed_);
    }
    clobber = 1;
    return;
  }
  const GoVar* variable = GoAddressedVariable(argument.Op2());
  if (!variable || variable->Number() < 0) return;
  SmallBitSet touched(static_cast<uint32_t>(varTab_.LiveCount()));
  touched.Insert(static_cast<uint32_t>(variable->Number()));
  AddIndirectAliases(touched, *variable);
  if (operand.input) reads.UnionWith(touched);
  if (operand.output) writes.UnionWith(touched);
}
