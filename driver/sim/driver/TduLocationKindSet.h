// The breakpoint table's map from a location to the set of breakpoint kinds set there: an
// open-addressing hash table of prime capacity with quadratic probing, which grows to the
// next prime above twice its size when half of it has been used.
#pragma once

#include "driver/framework/TdLocation.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class TduLocationKindSet {
public:
  static constexpr uint32_t kInitialCapacity = 101;

  TduLocationKindSet();

  // 0, or -1 when the table found no slot.
  int AddKind(const TdLocation& location, uint32_t kind);
  // -1 when the location has no entry or the kind is not set there.
  int RemoveKind(const TdLocation& location, uint32_t kind);
  // The kinds set at the location; false when it has none.
  bool Lookup(const TdLocation& location, uint32_t& kinds) const;
  uint32_t Capacity() const { return static_cast<uint32_t>(slots_.size()); }

  // The smallest prime not below n.
  static uint32_t PrimeAtLeast(uint32_t n);

private:
  enum class SlotState : uint8_t { Used, Empty, Deleted };
  struct Slot {
    TdLocation key;
    uint32_t kinds = 0;
    SlotState state = SlotState::Empty;
  };

  // The slot where the location's search stops; npos when every probe was taken.
  size_t Search(const TdLocation& location) const;
  int Insert(const TdLocation& location, uint32_t kinds);
  void Rebuild(uint32_t capacity);

  static constexpr size_t npos = ~size_t(0);

  std::vector<Slot> slots_;
  uint32_t insertions_ = 0;
  uint32_t deleted_ = 0;
};
