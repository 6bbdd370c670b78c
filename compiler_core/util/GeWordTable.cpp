// The word table's insertion and growth: the table doubles when half full, so that a probe
// ends within a few slots.
#include "compiler_core/util/GeWordTable.h"

#include <bit>

namespace {

constexpr size_t kSmallest = 64;

}  // namespace

uint64_t& GeWordTable::At(uint64_t key) {
  for (;;) {
    size_t i = Home(key);
    for (; slots_[i].key != kEmpty; i = (i + 1) & mask_)
      if (slots_[i].key == key) return slots_[i].word;
    if (2 * (used_ + 1) <= slots_.size()) {
      ++used_;
      slots_[i] = {key, 0};
      return slots_[i].word;
    }
    Grow();
  }
}

void GeWordTable::Clear(size_t expected) {
  const size_t size = std::bit_ceil(expected * 2 > kSmallest ? expected * 2 : kSmallest);
  // A table grown for one large function is given back rather than wiped slot by slot.
  std::vector<Slot>(size, Slot{kEmpty, 0}).swap(slots_);
  mask_ = size - 1;
  shift_ = uint32_t(64 - std::countr_zero(size));
  used_ = 0;
}

void GeWordTable::Grow() {
  std::vector<Slot> old(slots_.size() * 2, Slot{kEmpty, 0});
  old.swap(slots_);
  mask_ = slots_.size() - 1;
  shift_ = uint32_t(64 - std::countr_zero(slots_.size()));
  for (const Slot& slot : old) {
    if (slot.key == kEmpty) continue;
    size_t i = Home(slot.key);
    while (slots_[i].key != kEmpty) i = (i + 1) & mask_;
    slots_[i] = slot;
  }
}
