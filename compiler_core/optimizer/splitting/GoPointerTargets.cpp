// The pointers that receive an array's address, and the check that each is used only to reach
// the array.
#include "compiler_core/optimizer/splitting/GoPointerTargets.h"

#include "compiler_core/optimizer/ir/GoAccessNodes.h"
#include "compiler_core/optimizer/ir/GoExprNodes.h"
#include "compiler_core/optimizer/ir/GoFunction.h"
#include "compiler_core/optimizer/ir/GoVarTab.h"
#include "compiler_core/optimizer/splitting/GoVarAccessCollector.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

#include <set>

namespace {

using PointerSet = std::set<const GoVar::Common*, GoVarSerialLess>;

bool IsComparison(int32_t kind) { return kind >= go_gt && kind <= go_ne; }

// The whole load or store of a pointer variable: the variable, else null.
const GoVar::Common* WholePointerAccess(const GoIndExprCvm* access) {
  const GoVar* variable = access && !access->AsCall(go_any_kind) ? access->Variable() : nullptr;
  PaType* type = variable ? variable->Type() : nullptr;
  return type && type->AsPointer() && access->IsWholeVariable() ? variable->CommonPart() : nullptr;
}

// Climbs from a value through conversions to pointers and additions to it: the first other
// node, and the operand through which the value reaches it.
std::pair<GoCvm*, const GoCvm*> PointerUser(const GoExprCvm& value) {
  const GoCvm* child = &value;
  GoCvm* parent = value.Parent();
  while (parent && ((parent->Kind() == go_convert && static_cast<GoExprCvm*>(parent)->Type()->AsPointer()) ||
                    (parent->Kind() == go_addr_add && parent->Op1() == child))) {
    child = parent;
    parent = static_cast<GoExprCvm*>(parent)->Parent();
  }
  return {parent, child};
}

// The operand of a comparison other than `one`, through conversions: a whole load of a pointer
// variable, or null.
const GoVar::Common* ComparedPointer(const GoCvm& comparison, const GoCvm* one) {
  const GoExprCvm* other = comparison.Op1() == one ? comparison.Op2() : comparison.Op1();
  while (other && other->Kind() == go_convert) other = other->Op1();
  return WholePointerAccess(other ? other->AsIndExpr(go_load) : nullptr);
}

class PointerCheck {
public:
  PointerCheck(const GoVar::Common& array, GoVarAccessCollector& collector) : array_(array), collector_(collector) {}

  // The pointer variable the address goes into, or null.
  const GoVar::Common* ReceivingPointer(const GoVarAddrCvm& address) const;
  bool Add(const GoVar::Common* pointer);
  bool Run();
  // Ties the memory behind every pointer of the check to the array.
  void Tie();

private:
  bool UsesOnly(const GoVar::Common& pointer);
  bool StoreAccepted(const GoIndExprCvm& store);
  bool LoadAccepted(const GoIndExprCvm& load);
  bool AddCopy(const GoIndExprCvm* access) { return Add(WholePointerAccess(access)); }
  bool IsMemoryBehind(const GoVar& named, const GoVar& pointer) const;

  const GoVar::Common& array_;
  GoVarAccessCollector& collector_;
  PointerSet pointers_;
  PointerSet work_;
};

const GoVar::Common* PointerCheck::ReceivingPointer(const GoVarAddrCvm& address) const {
  const auto [user, operand] = PointerUser(address);
  if (!user) return nullptr;
  if (IsComparison(user->Kind()) && operand->Kind() == go_convert) return ComparedPointer(*user, operand);
  const GoIndExprCvm* store = user->AsIndExpr(go_store);
  return store && store->Op2() == operand ? WholePointerAccess(store) : nullptr;
}

bool PointerCheck::Add(const GoVar::Common* pointer) {
  if (!pointer) return false;
  if (pointers_.insert(pointer).second) work_.insert(pointer);
  return true;
}

bool PointerCheck::StoreAccepted(const GoIndExprCvm& store) {
  const GoExprCvm* value = store.Op2();
  while (value && (value->Kind() == go_convert || value->Kind() == go_addr_add)) value = value->Op1();
  if (const GoVarAddrCvm* address = value ? value->AsVarAddr() : nullptr) return address->Variable() == &array_;
  return value && AddCopy(value->AsIndExpr(go_load));
}

// Through the loaded pointer: a load that names the array, a load or store that names memory
// behind the pointer (tied to the array afterwards, so the data flow sees it touch the array),
// a copy into another pointer, or a comparison. An access through it that names nothing would
// reach the array unseen.
bool PointerCheck::LoadAccepted(const GoIndExprCvm& load) {
  const auto [user, operand] = PointerUser(load);
  if (!user) return false;
  if (IsComparison(user->Kind())) return true;
  const GoIndExprCvm* access = user->AsIndExpr(go_any_kind);
  if (!access || access->AsCall(go_any_kind)) return false;
  const bool through = access->Op1() == operand && (access->Kind() == go_load || access->Kind() == go_store);
  if (through) {
    const GoVar* named = access->Variable();
    return named && (named == &array_ || IsMemoryBehind(*named, *load.Variable()));
  }
  return access->Kind() == go_store && access->Op2() == operand && AddCopy(access);
}

// Memory behind the pointer that no other variable claims.
bool PointerCheck::IsMemoryBehind(const GoVar& named, const GoVar& pointer) const {
  const GoVar::Common* related = named.CommonPart()->RelatedVariable();
  return named.AsIndirect() && named.PointerVariable() == pointer.CommonPart() && (!related || related == &array_);
}

void PointerCheck::Tie() {
  GoVarTab& table = collector_.Function().VarTab();
  for (const GoVar::Common* pointer : pointers_) {
    for (uint32_t n : pointer->IndirectVariableNumbers())
      if (GoVar::Indirect* indirect = table.At(static_cast<int32_t>(n))->AsIndirect())
        if (indirect->PointerVariable() == pointer) indirect->SetRelatedVariable(const_cast<GoVar::Common*>(&array_));
  }
}

bool PointerCheck::UsesOnly(const GoVar::Common& pointer) {
  GoVarAccessInfo* info = collector_.Find(pointer);
  if (!info || info->AddressTaken() || info->Opaque() || pointer.EnclosingVariable()) return false;
  for (const auto& [key, interval] : info->AccessIntervals())
    for (const GoIndExprCvm* node : interval.nodes) {
      const bool accepted = node->Kind() == go_volatile_use ||
                            (node->Kind() == go_store && node->IsWholeVariable() && StoreAccepted(*node)) ||
                            (node->Kind() == go_load && node->IsWholeVariable() && LoadAccepted(*node));
      if (!accepted) return false;
    }
  return true;
}

bool PointerCheck::Run() {
  while (!work_.empty()) {
    const GoVar::Common* pointer = *work_.begin();
    if (!pointer->IsLocal() || pointer->IsIndirectMemory() || GoHasStaticStorage(*pointer)) return false;
    work_.erase(work_.begin());
    if (!UsesOnly(*pointer)) return false;
  }
  return true;
}

}  // namespace

void GoResolvePointerTargets(const GoVar::Common& array, GoVarAccessInfo& info, GoVarAccessCollector& collector) {
  PointerCheck check(array, collector);
  for (const GoVarAddrCvm* address : *info.AddressUses())
    if (!check.Add(check.ReceivingPointer(*address))) return;
  if (!check.Run()) return;
  check.Tie();
  info.DropAddressUses();
}

void GoUntiePointerMemory(GoVarTab& table) {
  for (int32_t i = 0; i < table.LiveCount(); ++i)
    if (GoVar::Indirect* indirect = table.At(i)->AsIndirect(); indirect && indirect->RelatedVariable())
      indirect->SetRelatedVariable(nullptr);
}
