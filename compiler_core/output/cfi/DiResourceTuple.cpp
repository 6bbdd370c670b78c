// Element comparison and interning of resource tuples.
#include "compiler_core/output/cfi/DiResourceTuple.h"

// Compares tuple elements and interns element lists through one map, whose ordering rests on
// operator< below.
bool operator==(const DiResourceTuple::Element& a, const DiResourceTuple::Element& b) {
  return a.resource == b.resource && a.size == b.size && a.firstBit == b.firstBit;
}

bool operator<(const DiResourceTuple::Element& a, const DiResourceTuple::Element& b) {
  // Resource first, then size, then first bit: the same three fields as equality, so elements that
  // differ never count as equivalent keys.
  if (!(a.resource == b.resource)) return a.resource < b.resource;
  if (a.size != b.size) return a.size < b.size;
  return a.firstBit < b.firstBit;
}

DiResourceTuple::DiResourceTuple() : impl_(new Impl) {}

DiResourceTuple DiResourceTuplePool::Intern(const DiResourceTuple::Elements& elements) {
  return Make(elements, false, -1);
}

DiResourceTuple DiResourceTuplePool::InternNumbered(const DiResourceTuple::Elements& elements, std::int32_t number) {
  return Make(elements, true, number);
}

DiResourceTuple DiResourceTuplePool::Make(const DiResourceTuple::Elements& elements, bool hasNumber,
                                          std::int32_t number) {
  // Only a new list allocates an Impl. After Intern(list), InternNumbered(list, 3) returns the
  // existing tuple, still without a number.
  auto [entry, added] = pool_.try_emplace(elements);
  if (added) {
    entry->second.Reset(new DiResourceTuple::Impl);
    entry->second->elements = elements;
    entry->second->hasNumber = hasNumber;
    entry->second->number = number;
  }
  return DiResourceTuple(entry->second);
}
