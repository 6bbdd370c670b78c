// Location sets and their iterators.
#include "compiler_core/codegen/CgLocationSet.h"

#include "compiler_core/codegen/CgVariableLocation.h"
#include "compiler_core/codegen/CgVariableTab.h"
#include "compiler_core/util/FatalGeneralError.h"

// Keeps a set of variable-table locations as a bit set of their numbers and iterates in ascending
// order, turning each number back into a location through the table. A negative number is fatal
// when a location is put in, while Contains and Erase just answer false. Only the one-location
// constructor sets the singleton mark. An iterator points at its set, so the set must outlive it.
uint32_t CgLocationNumber(const BeLocation& location) {
  const int32_t number = location.Number();
  if (number < 0) FatalGeneralError("CgLocationSet: a location without number");
  return uint32_t(number);
}

CgLocationSet::CgLocationSet(const CgVariableTab& table, const BeLocation& location)
    : table_(&table), singleton_(true) {
  numbers_.Insert(CgLocationNumber(location));
}

bool CgLocationSet::Contains(const BeLocation& location) const {
  return location.Number() >= 0 && numbers_.Contains(uint32_t(location.Number()));
}

void CgLocationSet::UnionWith(const BeLocationSet& other) {
  // Every location set of the code generator is a CgLocationSet.
  numbers_.UnionWith(static_cast<const CgLocationSet&>(other).numbers_);
  singleton_ = false;
}

void CgLocationSet::Insert(const BeLocation& location) {
  // Inserting a member again changes nothing and keeps the mark.
  if (numbers_.Insert(CgLocationNumber(location))) singleton_ = false;
}

bool CgLocationSet::Erase(const BeLocation& location) {
  if (location.Number() < 0 || !numbers_.Erase(uint32_t(location.Number()))) return false;
  singleton_ = false;
  return true;
}

BeLocationSet::ItorImpl* CgLocationSet::Begin() const {
  const uint32_t first = numbers_.NextAtOrAfter(0);
  // Position -1 is the end, so an empty set starts there.
  return new CgItorImpl(this, first == SmallBitSet::kNoMember ? -1 : int64_t(first));
}

void CgLocationSet::Assign(const SmallBitSet& numbers) {
  numbers_ = numbers;
  singleton_ = false;
}

BeLocation* CgLocationSet::CgItorImpl::Current() const {
  if (!set_ || current_ < 0 || uint64_t(current_) >= set_->table_->LocationCount()) return nullptr;
  return set_->table_->Location(uint32_t(current_));
}

void CgLocationSet::CgItorImpl::Next() {
  if (!set_ || current_ < 0) return;
  for (uint32_t next = set_->numbers_.NextAtOrAfter(uint32_t(current_) + 1); next != SmallBitSet::kNoMember;
       next = set_->numbers_.NextAtOrAfter(next + 1)) {
    // Numbers beyond the table or without a location are passed over: with members 2, 5 and 9 and
    // no location 5, the step from 2 goes to 9.
    if (next < set_->table_->LocationCount() && set_->table_->Location(next)) {
      current_ = next;
      return;
    }
  }
  current_ = -1;
}

bool CgLocationSet::CgItorImpl::Equal(const ItorImpl& other) const {
  const auto& that = static_cast<const CgItorImpl&>(other);
  // Ended iterators are equal whatever their set or position, so a loop can compare with an end
  // that has no set.
  if (IsEnd() && that.IsEnd()) return true;
  return set_ == that.set_ && current_ == that.current_;
}

bool CgLocationSet::CgItorImpl::IsEnd() const {
  return !set_ || current_ < 0 || uint64_t(current_) >= set_->table_->LocationCount();
}
