// The location-to-kinds hash table of the breakpoint table.
#include "driver/sim/driver/TduLocationKindSet.h"

namespace {

bool SameKey(const TdLocation& a, const TdLocation& b) { return a.zone == b.zone && a.address == b.address; }

bool IsPrime(uint32_t n) {
  if (n < 2)
    return false;
  for (uint32_t d = 2; uint64_t(d) * d <= n; ++d)
    if (n % d == 0)
      return false;
  return true;
}

}  // namespace

TduLocationKindSet::TduLocationKindSet() : slots_(PrimeAtLeast(kInitialCapacity)) {}

uint32_t TduLocationKindSet::PrimeAtLeast(uint32_t n) {
  while (!IsPrime(n))
    ++n;
  return n;
}

size_t TduLocationKindSet::Search(const TdLocation& location) const {
  const size_t capacity = slots_.size();
  size_t slot = static_cast<uint32_t>(location.address) % capacity;
  size_t step = 1;
  // Offsets 1, 4, 9, ... from home; the table keeps empty slots, so a search ends long
  // before it has probed as often as there are slots.
  for (size_t probes = 0; probes < capacity; ++probes) {
    const Slot& s = slots_[slot];
    if (s.state == SlotState::Empty || SameKey(s.key, location))
      return slot;
    slot = (slot + step) % capacity;
    step += 2;
  }
  return npos;
}

int TduLocationKindSet::Insert(const TdLocation& location, uint32_t kinds) {
  const size_t at = Search(location);
  if (at == npos)
    return -1;
  Slot& s = slots_[at];
  if (s.state != SlotState::Used) {
    s.key = location;
    s.kinds = kinds;
    s.state = SlotState::Used;
  } else {
    s.kinds |= kinds;
  }
  ++insertions_;
  return 0;
}

void TduLocationKindSet::Rebuild(uint32_t capacity) {
  std::vector<Slot> old(capacity);
  old.swap(slots_);
  insertions_ = 0;
  deleted_ = 0;
  for (const Slot& s : old)
    if (s.state == SlotState::Used)
      Insert(s.key, s.kinds);
}

int TduLocationKindSet::AddKind(const TdLocation& location, uint32_t kind) {
  if (Insert(location, 1u << kind) != 0)
    return -1;
  if (insertions_ >= Capacity() / 2)
    Rebuild(PrimeAtLeast(2 * Capacity()));
  return 0;
}

int TduLocationKindSet::RemoveKind(const TdLocation& location, uint32_t kind) {
  const size_t at = Search(location);
  if (at == npos || slots_[at].state != SlotState::Used || (slots_[at].kinds & (1u << kind)) == 0)
    return -1;
  Slot& s = slots_[at];
  s.kinds &= ~(1u << kind);
  if (s.kinds != 0)
    return 0;
  s.state = SlotState::Deleted;
  const uint32_t deletedBefore = deleted_++;
  if (deletedBefore > Capacity() / 4)
    Rebuild(Capacity());
  return 0;
}

bool TduLocationKindSet::Lookup(const TdLocation& location, uint32_t& kinds) const {
  const size_t at = Search(location);
  if (at == npos || slots_[at].state != SlotState::Used)
    return false;
  kinds = slots_[at].kinds;
  return true;
}
