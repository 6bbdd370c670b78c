// The makers of access records and the copy-on-write edits of a handle.
#include "compiler_core/codegen/CgAccessInfo.h"

#include "compiler_core/codegen/CgLocationSet.h"
#include "compiler_core/codegen/CgVariableLocation.h"

#include <memory>

namespace {

// One shared empty set, so that the set getters can return a reference even for a null handle.
const SmallBitSet& NoLocations() {
  static const SmallBitSet empty;
  return empty;
}

// The location of a set made from one location that is still only that one.
CgVariableLocation* SingletonLocation(const CgLocationSet& set) {
  // Null for an empty set as well as for one with several members, so callers must take null as
  // "no single location", not as "no location".
  if (!set.IsSingleton()) return nullptr;
  std::unique_ptr<BeLocationSet::ItorImpl> first(set.Begin());
  BeLocation* location = first->Current();
  auto* cg = static_cast<CgLocation*>(location);
  return cg ? cg->AsVariableLocation() : nullptr;
}

}  // namespace

// Takes the new record before giving up the old one. If two handles share a record with count 2
// and one is assigned to the other, the count goes to 3 and back to 2, so the record is never
// deleted on the way.
CgAccessRef& CgAccessRef::operator=(const CgAccessRef& other) {
  if (this == &other) return *this;
  CgAccessInfo* old = record_;
  record_ = other.record_;
  Acquire();
  if (old && --old->references_ == 0) delete old;
  return *this;
}

CgAccessRef& CgAccessRef::operator=(CgAccessRef&& other) noexcept {
  // Without this test a self-move would release the record and then read the pointer that Release
  // has just cleared.
  if (this == &other) return *this;
  Release();
  record_ = other.record_;
  other.record_ = nullptr;
  return *this;
}

void CgAccessRef::Release() {
  if (record_ && --record_->references_ == 0) delete record_;
  record_ = nullptr;
}

// A handle with a record of its own that names nothing, counted once. It tests true, unlike a
// default-constructed handle, which has no record.
CgAccessRef CgAccessRef::Empty() { return CgAccessRef(new CgAccessInfo); }

CgAccessRef CgAccessRef::Read(CgLocationSet& set) {
  CgAccessRef ref = Empty();
  // The numbers are copied into the record, so later edits through the handle change the record
  // and not the location set; only the set pointer refers back to it.
  ref.record_->read_ = set.Numbers();
  ref.record_->readLocation_ = SingletonLocation(set);
  ref.record_->readSet_ = &set;
  return ref;
}

CgAccessRef CgAccessRef::Write(CgLocationSet& set) {
  CgAccessRef ref = Empty();
  ref.record_->write_ = set.Numbers();
  ref.record_->writeLocation_ = SingletonLocation(set);
  ref.record_->writeSet_ = &set;
  return ref;
}

CgAccessRef CgAccessRef::ReadWrite(CgLocationSet& set) {
  CgAccessRef ref = Empty();
  ref.record_->read_ = set.Numbers();
  ref.record_->write_ = set.Numbers();
  ref.record_->readLocation_ = ref.record_->writeLocation_ = SingletonLocation(set);
  ref.record_->readSet_ = ref.record_->writeSet_ = &set;
  return ref;
}

// Either set may be null and then leaves its numbers empty. No single write location is named,
// even when the register set has just one member.
CgAccessRef CgAccessRef::Call(CgLocationSet* registerUse, CgLocationSet* sideEffects) {
  CgAccessRef ref = Empty();
  if (registerUse) ref.record_->write_ = registerUse->Numbers();
  if (sideEffects) ref.record_->sideEffects_ = sideEffects->Numbers();
  ref.record_->writeSet_ = registerUse;
  ref.record_->sideEffectSet_ = sideEffects;
  return ref;
}

CgAccessRef CgAccessRef::SingleRead(CgVariableLocation& location) {
  CgAccessRef ref = Empty();
  ref.record_->read_.Insert(CgLocationNumber(location));
  ref.record_->readLocation_ = &location;
  return ref;
}

CgAccessRef CgAccessRef::SingleWrite(CgVariableLocation& location) {
  CgAccessRef ref = Empty();
  ref.record_->write_.Insert(CgLocationNumber(location));
  ref.record_->writeLocation_ = &location;
  return ref;
}

// Only A's read side and B's write side are carried over; side effects and ending marks of both
// are left behind. A null handle contributes an empty side.
CgAccessRef CgAccessRef::Combine(const CgAccessRef& a, const CgAccessRef& b) {
  CgAccessRef ref = Empty();
  ref.record_->read_ = a.ReadSet();
  ref.record_->write_ = b.WriteSet();
  if (a.record_) {
    ref.record_->readLocation_ = a.record_->readLocation_;
    ref.record_->readSet_ = a.record_->readSet_;
  }
  if (b.record_) {
    ref.record_->writeLocation_ = b.record_->writeLocation_;
    ref.record_->writeSet_ = b.record_->writeSet_;
  }
  return ref;
}

CgAccessRef CgAccessRef::ReadBack(const CgAccessRef& a) {
  CgAccessRef ref = Empty();
  ref.record_->read_ = a.WriteSet();
  if (a.record_) {
    ref.record_->readLocation_ = a.record_->writeLocation_;
    ref.record_->readSet_ = a.record_->writeSet_;
  }
  return ref;
}

const SmallBitSet& CgAccessRef::ReadSet() const { return record_ ? record_->read_ : NoLocations(); }
const SmallBitSet& CgAccessRef::WriteSet() const { return record_ ? record_->write_ : NoLocations(); }
const SmallBitSet& CgAccessRef::SideEffectSet() const { return record_ ? record_->sideEffects_ : NoLocations(); }

// Every edit goes through here. A null handle gets a fresh record and a shared one is cloned: with
// count 3, the other two holders keep the old record at count 2 and this handle gets a copy at
// count 1. The result is therefore held by this handle alone.
CgAccessInfo& CgAccessRef::Detach() {
  if (!record_) *this = Empty();
  if (record_->references_ > 1) *this = Clone();
  return *record_;
}

void CgAccessRef::MarkEnding(uint32_t number) { Detach().ending_.Insert(number); }

void CgAccessRef::UnmarkEnding(uint32_t number) { Detach().ending_.Erase(number); }

void CgAccessRef::RenameLocation(const CgVariableLocation& from, CgVariableLocation& to) {
  if (!record_) return;
  const uint32_t oldNumber = CgLocationNumber(from), newNumber = CgLocationNumber(to);
  // Membership is tested before Detach, so a record that doesn't name the old location stays
  // shared. With read numbers {3, 5}, renaming 3 to 7 gives {5, 7}.
  for (SmallBitSet CgAccessInfo::*set : {&CgAccessInfo::sideEffects_, &CgAccessInfo::write_, &CgAccessInfo::read_}) {
    if (!((*record_).*set).Contains(oldNumber)) continue;
    // Detach may have replaced record_, so the set is reached again through the record it returns.
    SmallBitSet& numbers = Detach().*set;
    numbers.Erase(oldNumber);
    numbers.Insert(newNumber);
  }
  if (record_->writeLocation_ == &from) Detach().writeLocation_ = &to;
  if (record_->readLocation_ == &from) Detach().readLocation_ = &to;
}

void CgAccessRef::AddSideEffects(const SmallBitSet& numbers) {
  // Leaves a null handle null and a shared record shared when there is nothing to add.
  if (numbers.Empty()) return;
  Detach().sideEffects_.UnionWith(numbers);
}

void CgAccessRef::RemoveSideEffect(const CgVariableLocation& location) {
  const uint32_t number = CgLocationNumber(location);
  if (record_ && record_->sideEffects_.Contains(number)) Detach().sideEffects_.Erase(number);
}

void CgAccessRef::AddSideEffect(const CgVariableLocation& location) {
  Detach().sideEffects_.Insert(CgLocationNumber(location));
}

void CgAccessRef::AddRead(const CgVariableLocation& location) { Detach().read_.Insert(CgLocationNumber(location)); }

CgAccessRef CgAccessRef::WithoutRead() const {
  // With nothing to drop, the same record is shared, ending marks included. Otherwise the new
  // record takes just the write numbers and the single write location.
  if (!record_ || (record_->read_.Empty() && record_->sideEffects_.Empty())) return *this;
  CgAccessRef ref = Empty();
  ref.record_->write_ = record_->write_;
  ref.record_->writeLocation_ = record_->writeLocation_;
  return ref;
}

CgAccessRef CgAccessRef::Clone() const {
  if (!record_) return CgAccessRef();
  auto* copy = new CgAccessInfo(*record_);
  // The member-wise copy brought the source's count along. It must restart at 0 so that the
  // handle's constructor makes it 1; otherwise the copy would never be deleted.
  copy->references_ = 0;
  return CgAccessRef(copy);
}
