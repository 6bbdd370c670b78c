/*
 * Overwrites the oldest record once the ring is full and finds a record by counting back from the
 * write position.
 */
#include "platform/vendordebug/VdTraceRing.h"

namespace vendordebug {

void VdTraceRing::Add(uint32_t pc, uint64_t cycles) {
  if (recording_) Preload(pc, cycles);
}

void VdTraceRing::Preload(uint32_t pc, uint64_t cycles) {
  records_[next_] = {pc, cycles};
  next_ = (next_ + 1) % kCapacity;
  if (held_ < kCapacity) ++held_;
}

void VdTraceRing::Clear() {
  next_ = held_ = 0;
}

bool VdTraceRing::Get(uint64_t number, VdTraceRecord& record) const {
  if (number == 0 || number > held_) return false;
  // Adding kCapacity first keeps the unsigned difference from wrapping: next_ 2 with 5 held gives
  // slot 131069.
  const uint64_t oldest = (next_ + kCapacity - held_) % kCapacity;
  record = records_[(oldest + number - 1) % kCapacity];
  return true;
}

}  // namespace vendordebug
