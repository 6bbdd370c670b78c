// The storage rounds of a function's variable table: the first assignment of the candidates
// to the allocator chain, the assignment after live ranges, and the reallocation of what the
// colouring gave up.
#include "compiler_core/codegen/BeAutoStorageAllocator.h"
#include "compiler_core/codegen/CgLocationSet.h"
#include "compiler_core/codegen/CgVariableLocation.h"
#include "compiler_core/codegen/CgVariableTab.h"

namespace {

SmallBitSet Minus(SmallBitSet a, const SmallBitSet& b) {
  for (uint32_t number : b) a.Erase(number);
  return a;
}

SmallBitSet Intersection(SmallBitSet a, const SmallBitSet& b) {
  a.IntersectWith(b);
  return a;
}

}  // namespace

void CgVariableTab::Hand(const SmallBitSet& numbers, uint32_t index) {
  BeAutoStorageAllocator* allocator = index < allocators_.size() ? allocators_[index].get() : nullptr;
  for (uint32_t number : numbers)
    if (CgVariableLocation* location = locations_[number].get()) location->SetAllocator(allocator);
}

void CgVariableTab::CollectMastered(SmallBitSet& numbers, SmallBitSet& collected) const {
  for (uint32_t number : SmallBitSet(numbers))
    if (masters_.count(int32_t(number))) {
      numbers.Erase(number);
      collected.Insert(number);
    }
}

void CgVariableTab::TakeMastersStorage(const SmallBitSet& collected) {
  for (uint32_t number : collected) {
    CgVariableLocation* location = locations_[number].get();
    CgVariableLocation* master = masters_.at(int32_t(number));
    location->MergeInto(master);
    location->SetAllocator(master->Allocator());
    for (uint32_t i = 0; i < allocators_.size(); ++i) {
      served_[i].Erase(number);
      if (allocators_[i].get() == master->Allocator()) served_[i].Insert(number);
    }
  }
}

void CgVariableTab::AssignInitial() {
  for (const auto& allocator : allocators_) {
    allocator->Initialize(LocationCount(), ParameterCount());
    for (const Parameter& parameter : parameters_)
      if (parameter.location)
        allocator->SetParameterRegister(*parameter.location, parameter.registerIndex != -1, parameter.registerIndex);
    if (returnLocation_) allocator->SetParameterRegister(*returnLocation_, true, returnIndex_);
  }
  for (uint32_t number : candidates_) {
    locations_[number]->SetAllocator(nullptr);
    for (SmallBitSet& served : served_) served.Erase(number);
  }
  SmallBitSet offered = candidates_;
  SmallBitSet collected;
  for (uint32_t i = 0; i < allocators_.size() && !offered.Empty(); ++i) {
    Hand(offered, i);
    served_[i].UnionWith(offered);
    CgLocationSet set(*this, offered);
    allocators_[i]->FilterCandidates(set);
    offered = set.Numbers();
    served_[i] = Minus(served_[i], offered);
    CollectMastered(offered, collected);
  }
  TakeMastersStorage(collected);
  pending_ = 0;
}

void CgVariableTab::AssignAfterLiveRanges(const SmallBitSet& referenced) {
  if (pending_ != 0) AssignInitial();
  SmallBitSet carried;
  SmallBitSet collected;
  for (uint32_t i = 0; i < allocators_.size(); ++i) {
    SmallBitSet mine = served_[i];
    mine.UnionWith(carried);
    const SmallBitSet unreferenced = Minus(mine, referenced);
    served_[i] = Intersection(mine, referenced);

    CgLocationSet filtered(*this, served_[i]);
    allocators_[i]->FilterCandidates(filtered);
    carried = filtered.Numbers();
    served_[i] = Minus(served_[i], carried);
    CollectMastered(carried, collected);

    CgLocationSet kept(*this, served_[i]);
    const bool assigned = allocators_[i]->AssignStorage(kept);
    carried.UnionWith(kept.Numbers());
    served_[i] = Minus(served_[i], kept.Numbers());

    if (assigned && carried.Empty() && unreferenced.Empty()) continue;
    CollectMastered(carried, collected);
    if (i + 1 < allocators_.size()) {
      carried.UnionWith(unreferenced);
      Hand(carried, i + 1);
    } else {
      carried = SmallBitSet();
    }
  }
  TakeMastersStorage(collected);
}

bool CgVariableTab::Reallocate() {
  SmallBitSet carried;
  SmallBitSet collected;
  bool moved = false;
  for (uint32_t i = 0; i < allocators_.size(); ++i) {
    CgLocationSet review(*this, served_[i]);
    served_[i].UnionWith(carried);
    Hand(carried, i);
    carried = SmallBitSet();
    CgLocationSet spills(*this);
    if (!allocators_[i]->CollectSpills(review, spills)) continue;
    carried = spills.Numbers();
    served_[i] = Minus(served_[i], carried);
    CollectMastered(carried, collected);
    moved = true;
  }
  TakeMastersStorage(collected);
  return moved;
}

void CgVariableTab::HandBack(CgVariableLocation& location) {
  location.SetAllocator(nullptr);
  for (SmallBitSet& served : served_) served.Erase(uint32_t(location.Number()));
  ++pending_;
}

void CgVariableTab::GiveToLastAllocator(CgVariableLocation& location) {
  location.SetAllocator(allocators_.back().get());
  served_.back().Insert(uint32_t(location.Number()));
}
