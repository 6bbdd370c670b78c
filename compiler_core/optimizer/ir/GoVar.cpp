// The variable kinds: their relations (sub-variables, indirect variables, aliasing
// indirects, cluster members), the in-use mark that climbs to what a variable is part of,
// and the facts forwarded to the front-end variable.
#include "compiler_core/optimizer/ir/GoVar.h"

#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/optimizer/ir/GoAliasGroup.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbol.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

namespace {

// The front-end variable face of a symbol variable; the table makes variables only of symbols
// that have one.
const PaVariableSymbol& VariableFace(const PaSymbol& symbol) {
  const PaVariableSymbol* variable = symbol.AsVariableSymbol();
  if (!variable) FatalGeneralError("GoVar: the symbol of a variable is not a variable");
  return *variable;
}

template <class Members>
SmallBitSet NumbersOf(const Members* members, bool withSubVariables) {
  SmallBitSet numbers;
  if (!members) return numbers;
  for (const GoVar* member : *members) {
    if (member->Number() >= 0) numbers.Add(static_cast<uint32_t>(member->Number()));
    if (withSubVariables) numbers.UnionWith(member->SubVariableNumbers());
  }
  return numbers;
}

template <class Set, class Member>
void InsertMember(std::unique_ptr<Set>& set, Member* member) {
  if (!set) set = std::make_unique<Set>();
  set->insert(member);
}

template <class Set, class Member>
void EraseMember(std::unique_ptr<Set>& set, Member* member) {
  if (!set) return;
  set->erase(member);
  if (set->empty()) set.reset();
}

}  // namespace

GoVar::Common::Common(PaType* type, int32_t number) : type_(type), declaredType_(type), number_(number) {}

uint32_t GoVar::Common::Alignment() const { return type_ ? type_->Alignment() : 1; }

void GoVar::Common::SetInUse(bool mark) { flags_ = mark ? flags_ | 2 : flags_ & ~2; }

void GoVar::Common::SetRelatedVariable(Common* variable) {
  Indirect* self = AsIndirect();
  if (Real* before = relatedVariable_ ? relatedVariable_->AsReal() : nullptr; before && self)
    before->RemoveAliasingIndirect(self);
  relatedVariable_ = variable;
  Real* real = variable ? variable->AsReal() : nullptr;
  if (real && self) real->AddAliasingIndirect(self);
}

void GoVar::Common::SetScope(GoScope* scope) {
  if (!scope || !Symbol())
    scope_ = nullptr;
  else if (!scope_)
    scope_ = scope;
}

SmallBitSet GoVar::Composed::SubVariableNumbers() const { return NumbersOf(subVariables_.get(), false); }
void GoVar::Composed::AddSubVariable(Sub* sub) { InsertMember(subVariables_, sub); }
void GoVar::Composed::RemoveSubVariable(Sub* sub) { EraseMember(subVariables_, sub); }

SmallBitSet GoVar::Indirectable::IndirectVariableNumbers() const { return NumbersOf(indirectVariables_.get(), true); }
void GoVar::Indirectable::AddIndirectVariable(Indirect* indirect) { InsertMember(indirectVariables_, indirect); }
void GoVar::Indirectable::RemoveIndirectVariable(Indirect* indirect) { EraseMember(indirectVariables_, indirect); }

GoVar::Indirect::Indirect(Common* pointer, PaType* type, int32_t number, bool scanFlag)
    : Common(type, number), pointer_(pointer),
      aliasGroup_(pointer->AliasGroup() ? pointer->AliasGroup()->Root() : nullptr), scanFlag_(scanFlag) {}

bool GoVar::Indirect::UseFlag(bool withSecond) const {
  if (const Common* related = RelatedVariable()) return related->UseFlag(withSecond);
  return InUse();
}

void GoVar::Indirect::SetInUse(bool mark) {
  Common::SetInUse(mark);
  if (mark) pointer_->SetInUse(true);
}

GoVar::Sub::Sub(Common* enclosing, PaType* type, std::string name, int32_t offset, int32_t number)
    : Common(type, number), enclosing_(enclosing), name_(name.empty() ? "???" : std::move(name)), offset_(offset) {}

void GoVar::Sub::SetInUse(bool mark) {
  Common::SetInUse(mark);
  if (mark) enclosing_->SetInUse(true);
}

GoVar::Real::Real(PaSymbol* symbol, int32_t number, uint32_t subKey)
    : Common(symbol->Type(), number), symbol_(symbol), subKey_(subKey), useFlagsFromSymbol_(true),
      alignment_(symbol->AsDataSymbol() ? symbol->AsDataSymbol()->Alignment() : Common::Alignment()) {}

GoVar::Real::Real(PaType* type, int32_t number, bool kind1, bool kind2)
    : Common(type, number), symbol_(nullptr), subKey_(0), realFlags_((kind1 ? 4 : 0) | (kind2 ? 8 : 0)),
      alignment_(type ? type->Alignment() : 1) {}

bool GoVar::Real::UseFlag(bool withSecond) const {
  if (useFlagsFromSymbol_) return VariableFace(*symbol_).UseFlag();
  return (realFlags_ & 1) || (withSecond && (realFlags_ & 2));
}

bool GoVar::Real::IsPinned() const { return symbol_ && VariableFace(*symbol_).IsPinned(); }

bool GoVar::Real::KindMark1() const {
  if (symbol_) return VariableFace(*symbol_).HasAdapterEntry();
  return realFlags_ & 4;
}

void GoVar::Real::SetAliasGroup(GoAliasGroup* group) {
  if (!symbol_ || !group)
    aliasGroup_ = nullptr;
  else if (!aliasGroup_)
    aliasGroup_ = group;
}

SmallBitSet GoVar::Real::AliasingIndirectNumbers() const { return NumbersOf(aliasingIndirects_.get(), true); }

bool GoVar::Real::IsClusterMember(const GoVar* variable) const {
  if (!clusterMembers_ || !variable) return false;
  const GoVar* member = variable->AsSub() ? variable->EnclosingVariable() : variable;
  const Real* real = member ? member->AsReal() : nullptr;
  return real && clusterMembers_->count(const_cast<Real*>(real)) != 0;
}

bool GoVar::Real::IsLocal() const {
  if (!symbol_) return true;
  const PaDataSymbol* data = symbol_->AsDataSymbol();
  return data && data->IsAutomatic();
}

void GoVar::Real::SetType(PaType* type) {
  Common::SetType(type);
  if (type && type->Alignment() > alignment_) alignment_ = type->Alignment();
}

void GoVar::Real::SetUseFlags(bool flag0, bool flag1) {
  useFlagsFromSymbol_ = false;
  realFlags_ = static_cast<uint8_t>((realFlags_ & ~3) | (flag0 ? 1 : 0) | (flag1 ? 2 : 0));
}

void GoVar::Real::AddAliasingIndirect(Indirect* indirect) { InsertMember(aliasingIndirects_, indirect); }
void GoVar::Real::RemoveAliasingIndirect(Indirect* indirect) { EraseMember(aliasingIndirects_, indirect); }

void GoVar::Real::AddClusterMember(Real* member, int32_t offset, uint32_t alignment) {
  if (!clusterMembers_) clusterMembers_ = std::make_unique<std::map<Real*, int32_t, GoVarSerialLess>>();
  (*clusterMembers_)[member] = offset;
  member->SetAlignment(alignment);
  member->clusterBase_ = this;
  member->clusterPosition_ = offset;
}

int32_t GoVar::Real::ClusterOffset(const Real* member) const {
  if (!clusterMembers_) FatalGeneralError("Not cluster base!");
  auto found = clusterMembers_->find(const_cast<Real*>(member));
  if (found == clusterMembers_->end()) FatalGeneralError("variable not in cluster");
  return found->second;
}
