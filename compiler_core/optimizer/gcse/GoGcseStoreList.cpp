// A group's stores in collection order with places left empty as stores go.
#include "compiler_core/optimizer/gcse/GoGcseStoreList.h"

void GoGcseStoreList::Add(GoDependentStoreCvm* store) {
  const size_t place = items_.size();
  items_.push_back(store);
  // The former end slot already points to itself and now holds the store; the new slot becomes the
  // end.
  next_.push_back(place + 1);
  places_[store] = place;
}

void GoGcseStoreList::Remove(const GoDependentStoreCvm* store) {
  const auto found = places_.find(store);
  if (found == places_.end()) return;
  items_[found->second] = nullptr;
  next_[found->second] = found->second + 1;
  places_.erase(found);
}

void GoGcseStoreList::Clear() {
  items_.clear();
  next_.assign(1, 0);
  places_.clear();
}

// The second loop points every place passed straight at the result. With places 1 and 2 of three
// emptied, Standing(1) follows 1, 2, 3, returns 3, which is End(), and leaves 1 pointing to 3.
size_t GoGcseStoreList::Standing(size_t place) const {
  size_t found = place;
  while (next_[found] != found) found = next_[found];
  while (next_[place] != place) place = std::exchange(next_[place], found);
  return found;
}

std::vector<GoDependentStoreCvm*> GoGcseStoreList::Stores() const {
  std::vector<GoDependentStoreCvm*> stores;
  stores.reserve(Size());
  for (size_t place = First(); place < End(); place = After(place)) stores.push_back(items_[place]);
  return stores;
}
