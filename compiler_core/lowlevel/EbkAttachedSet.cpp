// Deep copies and equality of the sets attached to code nodes.
#include "compiler_core/lowlevel/EbkAttachedSet.h"

EbkAttachedSet& EbkAttachedSet::operator=(const EbkAttachedSet& other) {
  if (this != &other) map_ = other.map_ ? std::make_unique<Map>(*other.map_) : nullptr;
  return *this;
}

EbkAttachedSet::Map& EbkAttachedSet::Edit() {
  if (!map_) map_ = std::make_unique<Map>();
  return *map_;
}

bool operator==(const EbkAttachedSet& a, const EbkAttachedSet& b) {
  if (a.IsEmpty() || b.IsEmpty()) return a.IsEmpty() && b.IsEmpty();
  return *a.map_ == *b.map_;
}
