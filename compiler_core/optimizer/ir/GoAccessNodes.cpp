// Memory accesses: construction, the recorded variable and its upkeep from the address
// operand, volatility, dependent-node links and the call bookkeeping of inlined bodies.
#include "compiler_core/optimizer/ir/GoAccessNodes.h"

#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/optimizer/ir/GoAddressWalk.h"
#include "compiler_core/optimizer/ir/GoFailures.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"
#include "compiler_core/optimizer/ir/GoVar.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbol.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

#include <algorithm>

// The variable test and the bit width both have side rules: dropping an address-constant variable
// leaves the offset and its flag as passed, so HasOffset() can be true with no variable. Check
// HasVariable() first, as IsWholeVariable does.
GoIndExprCvm::GoIndExprCvm(int32_t kind, PaType* type, GoExprCvm* address, GoExprCvm* op2,
                           const GoIndExprCvm* associated, GoVar* variable, GoAccessGroup* accessGroup, int32_t offset,
                           bool hasOffset, uint16_t bitWidth)
    : GoBinaryExprCvm(kind, type, address, op2), associated_(associated),
      variable_(variable && variable->CommonPart()->HasAddressConstantSymbol() ? nullptr : variable), accessGroup_(accessGroup),
      offset_(offset), flags_(hasOffset ? 1 : 0), bitWidth_(Type()->AsInteger() ? bitWidth : 0) {}

// Leaves the old number in offset_ and clears just its flag, so Offset() means nothing until
// HasOffset() is true again. UpdateVariable can fill it in later from the address.
void GoIndExprCvm::SetVariable(GoVar* variable) {
  variable_ = variable;
  flags_ &= ~1;
}

void GoIndExprCvm::SetVariableAndOffset(GoVar* variable, int32_t offset) {
  variable_ = variable;
  offset_ = offset;
  flags_ |= 1;
}

void GoIndExprCvm::ForgetVariable() {
  variable_ = nullptr;
  offset_ = 0;
  flags_ &= ~1;
}

int32_t GoIndExprCvm::VariableNumber() const { return Variable() ? Variable()->Number() : -1; }

bool GoIndExprCvm::IsWholeVariable() const {
  // The memory of the elements a pointer reaches before and past its object has no whole: an
  // access at the start leaves the others as they were.
  return HasVariable() && HasOffset() && Offset() == 0 && Type()->Size() == Variable()->Type()->Size() &&
         !Variable()->ScanFlag();
}

bool GoIndExprCvm::VariableHasFlaggedSymbol() const {
  PaSymbol* symbol = Variable() ? Variable()->Symbol() : nullptr;
  PaVariableSymbol* data = symbol ? symbol->AsVariableSymbol() : nullptr;
  return data && data->HasVariableMark();
}

bool GoIndExprCvm::IsVolatileAccess() const {
  const int32_t k = Kind();
  const bool memoryKind = (k >= go_add_assign && k <= go_rem_assign) || k == go_shr_assign || k == go_shl_assign ||
                          (k >= go_and_assign && k <= go_xor_assign) || k == go_bit_store || k == go_bit_load ||
                          (k >= go_load && k <= go_addr_sub_assign) || (k >= go_bit_post_inc && k <= go_bit_last_assign);
  if (!memoryKind || !Op1()) return false;
  PaType* pointed = Op1()->Type()->PointedToType();
  return pointed && pointed->IsVolatile();
}

namespace {

// Writes `address` only when it returns true; callers must not read it otherwise.
bool HasFixedAddress(const GoVar* variable, uint64_t* address) {
  PaSymbol* symbol = variable->Symbol();
  PaVariableSymbol* data = symbol ? symbol->AsVariableSymbol() : nullptr;
  if (!data || !data->HasAbsoluteAddress()) return false;
  *address = data->AbsoluteAddress();
  return true;
}

}  // namespace

// Reconciles the recorded variable with the one the address leads to. With nothing recorded, the
// found variable is taken; a recorded part or fixed placement may be kept over it; otherwise the
// found one replaces it. When the address leads to no usable variable, the record is dropped.
void GoIndExprCvm::UpdateVariable() {
  GoAddressWalkState walk = GoWalkAddress(Op1());
  GoVar* found = nullptr;
  if (const GoVarAddrCvm* address = walk.stop ? walk.stop->AsVarAddr() : nullptr) {
    found = address->Variable();
    // A cluster member's part address stands for the base: the access lies in the base.
    if (found && found->CommonPart()->ClusterBase() && address->ParentVar()) {
      found = address->ParentVar();
      walk.offset += address->Offset();
    }
  }
  // A found variable with an address-constant symbol counts as not found, matching the
  // constructor, so an existing record then goes through the forgetting steps at the end.
  if (found && !found->CommonPart()->HasAddressConstantSymbol()) {
    if (!variable_) {
      variable_ = found;
      offset_ = walk.offset;
      flags_ = (flags_ & ~1) | (walk.valid ? 1 : 0);
      return;
    }
    if (variable_ == found) {
      // Only a missing offset is filled in; one already recorded is neither compared with the walk
      // nor replaced.
      if (!HasOffset() && walk.valid) SetVariableAndOffset(found, walk.offset);
      return;
    }
    // A part of the found variable stays recorded.
    if (variable_->EnclosingVariable() == found->CommonPart()) return;
    uint64_t recordedAddress = 0;
    uint64_t foundAddress = 0;
    // A variable of fixed placement stays recorded only if the found variable's address plus the
    // walked offset lands exactly on it: recorded 0x1010 and found 0x1000 need an offset of 16.
    // The unsigned subtraction also works downwards, since a negative offset wraps the same way
    // when cast. A mismatch, an unknown offset or a missing absolute address is fatal.
    if (variable_->CommonPart()->IsFixedPlacement() && !found->CommonPart()->IsFixedPlacement()) {
      const bool sameSpot = HasFixedAddress(variable_, &recordedAddress) && HasFixedAddress(found, &foundAddress) &&
                            walk.valid && recordedAddress - foundAddress == static_cast<uint64_t>(walk.offset);
      if (!sameSpot) FatalGeneralError("Unknown construct!");
      return;
    }
    variable_ = found;
    offset_ = walk.offset;
    flags_ = (flags_ & ~1) | (walk.valid ? 1 : 0);
    return;
  }
  if (!variable_) return;
  // If the address is itself a value loaded from memory, the walk cannot name the variable, yet a
  // recorded cluster member is kept.
  const int32_t stopKind = walk.stop ? walk.stop->Kind() : -1;
  const bool loadOfCluster = (stopKind == go_load || stopKind == go_post_inc || stopKind == go_post_dec) &&
                             variable_->CommonPart()->ClusterBase();
  if (loadOfCluster) return;
  // The escape must be noted before ForgetVariable, which clears the pointer used here. From then
  // on the access has no recorded variable, and CollectAccesses asks the context what it may
  // touch.
  variable_->CommonPart()->NoteAddressEscapes();
  ForgetVariable();
}

int GoBitCvm::Increment() const {
  switch (Kind()) {
    case go_bit_post_inc:
    case go_bit_pre_inc:
      return 1;
    case go_bit_post_dec:
    case go_bit_pre_dec:
      return -1;
  }
  GoInternalError("GoBitCvm::Increment", "Illegal CVM");
}

namespace {

uint32_t dependentSerials = 0;
uint32_t callSerials = 0;
GoDependentObserver* dependentObserver = nullptr;

}  // namespace

GoDependentCvm::GoDependentCvm(int32_t kind, PaType* type, GoExprCvm* address, GoExprCvm* value, GoVar* variable)
    : GoIndExprCvm(kind, type, address, value, nullptr, variable, nullptr, 0, false, 0), serial_(++dependentSerials) {}

// The binary search relies on the list being sorted. With serials 3 and 7 linked, 5 goes between
// them; adding 5 again finds it and changes nothing.
void GoDependentCvm::AddLink(GoDependentCvm* node) {
  auto at = std::lower_bound(links_.begin(), links_.end(), node,
                             [](const GoDependentCvm* a, const GoDependentCvm* b) { return a->Serial() < b->Serial(); });
  if (at == links_.end() || *at != node) links_.insert(at, node);
}

void GoDependentCvm::RemoveLink(GoDependentCvm* node) { links_.erase(std::remove(links_.begin(), links_.end(), node), links_.end()); }

// Both directions are needed: each side's teardown walks its own links to remove itself from the
// other, and a one-way link would leave a dangling pointer behind.
void GoTieDependent(GoDependentCvm* load, GoDependentCvm* store) {
  load->AddLink(store);
  store->AddLink(load);
}

bool GoDependentCvm::IsLinkedTo(const GoDependentCvm* node) const {
  return std::find(links_.begin(), links_.end(), node) != links_.end();
}

void GoSetDependentObserver(GoDependentObserver* observer) { dependentObserver = observer; }

// Only unties the load. Unlike RemoveDependentLoad, this never releases a store that is left with
// too few loads.
GoDependentLoadCvm::~GoDependentLoadCvm() {
  if (dependentObserver) dependentObserver->ForgetLoad(this);
  for (GoDependentCvm* store : links_) store->RemoveLink(this);
}

// Has no effect if Release already ran, as when Release itself deletes the root that holds this
// store.
GoDependentStoreCvm::~GoDependentStoreCvm() { Release(false); }

void GoDependentLoadCvm::RemoveDependentLoad(GoDependentStoreCvm* store, bool everyStore) {
  if (!store->IsLinkedTo(this)) GoInternalError("GoDependentLoadCvm::RemoveDependentLoad", "Not my store");
  RemoveLink(store);
  store->RemoveLink(this);
  // A call that comes back while the load is being removed must only untie the pair; restoring the
  // value twice would delete the load twice.
  if (removing_) return;
  removing_ = true;
  if (everyStore) {
    // Iterates over a copy because each store's RemoveDependentLoad erases its entry from links_.
    // This load is already untied when a store releases its remaining loads, so it is not restored
    // from there.
    const std::vector<GoDependentCvm*> stores = links_;
    for (GoDependentCvm* other : stores) static_cast<GoDependentStoreCvm*>(other)->RemoveDependentLoad(this, false);
  }
  // May delete this load, so no member may be touched afterwards.
  RestoreValue();
}

void GoDependentLoadCvm::RestoreValue() {
  removing_ = true;
  GoCvm* parent = Parent();
  GoExprCvm* value = Op2();
  if (!parent || !value) return;
  // The value is detached first so that it outlives the load it hangs under.
  value->Detach();
  GoExprCvm* holder = parent->AsExpr(go_convert);
  // A convert above the load that yields the value's own type is redundant once the value moves
  // up: with an int value under a load converted back to int, the value replaces the convert as
  // well.
  if (holder && holder->Type()->IsSame(value->Type())) {
    delete holder->ReplaceWith(value);
    return;
  }
  delete ReplaceWith(value);
}

void GoDependentStoreCvm::RemoveDependentLoad(GoDependentLoadCvm* load, bool deleteRoot) {
  if (!IsLinkedTo(load)) GoInternalError("GoDependentStoreCvm::RemoveDependentLoad", "Load not found");
  RemoveLink(load);
  load->RemoveLink(this);
  // With three loads, losing one leaves two and the store stays. With two, the one left keeps the
  // store only if it is a paired load; with none left the store is released.
  const bool onePaired = links_.size() == 1 && links_.front()->Kind() == go_dependent_load_paired;
  if (links_.size() >= 2 || onePaired) return;
  Release(deleteRoot);
}

// The flag stops re-entry from the loads and from the destructor. Loads are walked through a copy,
// since each one unties itself from links_ as it gives up this store.
void GoDependentStoreCvm::Release(bool deleteRoot) {
  if (removing_) return;
  removing_ = true;
  if (dependentObserver) dependentObserver->ForgetStore(this);
  const std::vector<GoDependentCvm*> loads = links_;
  for (GoDependentCvm* load : loads) static_cast<GoDependentLoadCvm*>(load)->RemoveDependentLoad(this, false);
  links_.clear();
  // The root holds this store, so the deletion destroys this object too and must stay the last
  // step.
  if (deleteRoot) delete RootOfOrNull();
}

// Only a positive answer is cached; a false one is worked out again, because a load sharing a
// store may be marked later.
bool GoDependentLoadCvm::IsNeeded() {
  if (needed_) return true;
  for (GoDependentCvm* store : links_) {
    if (static_cast<GoDependentStoreCvm*>(store)->IsNeeded()) return needed_ = 1, true;
  }
  return false;
}

// One needed load makes all loads of the store needed: if B is marked, A becomes marked too. It
// reads the marks alone and does not call the loads' IsNeeded, so the two methods cannot recurse
// endlessly.
bool GoDependentStoreCvm::IsNeeded() {
  const bool any = std::any_of(links_.begin(), links_.end(), [](const GoDependentCvm* load) { return load->NeededByte(); });
  if (any)
    for (GoDependentCvm* load : links_) load->SetNeeded();
  return any;
}

GoCallCvm::GoCallCvm(int32_t kind, PaType* type, GoExprCvm* op1, GoExprCvm* op2, const GoIndExprCvm* associated,
                     const GoCallFields& fields)
    : GoIndExprCvm(kind, type, op1, op2, associated, nullptr, nullptr, 0, false, 0), fields_(fields), rootLink_(this),
      serial_(++callSerials) {
  if (fields_.landing) rootLink_.Attach(fields_.landing);
  if (fields_.inlineOwner) fields_.inlineOwner->calls_.insert(this);
}

// An owner destroyed before its calls must first be cleared from them with ClearInlineOwner, or
// this erase would reach a dead object. The registry callback gets a call whose derived part is
// already gone, so it may use only what GoCallCvm itself holds.
GoCallCvm::~GoCallCvm() {
  if (fields_.inlineOwner) fields_.inlineOwner->calls_.erase(this);
  if (callGone_) callGone_(this);
}
