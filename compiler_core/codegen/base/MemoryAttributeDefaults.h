// The memory-attribute defaults of a target: which memory attribute each role of a declaration or
// type takes when none is written, which attribute replaces another in type defaults, and which
// attributes convert to which. The target's setup fills the process-wide record before the target
// control copies it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

struct MemoryAttributeDefaults {
  struct Slot {
    uint8_t present = 0;
    uint16_t attribute = 255;
  };
  static constexpr size_t kSlotCount = 17;
  // 0 data; 1 auto data; 2-4 the three data roles of a declaration that selects the first role
  // group (4 const or read-only placed), 5-7 the same otherwise; 8 functions; 9 interrupt,
  // 10 monitor, 11 trap, 12 task functions; 13, 14 the two declaration defaults; 15, 16 the
  // type defaults of data and functions. A role without an entry falls back to 0 or 8.
  enum SlotRole : size_t {
    kDefaultData = 0,
    kAutoData = 1,
    kDefaultFunction = 8,
    kInterruptFunction = 9,
    kMonitorFunction = 10,
    kTrapFunction = 11,
    kTaskFunction = 12,
    kDeclarationDefault = 13,
    kSecondDeclarationDefault = 14,
    kTypeDefaultData = 15,
    kTypeDefaultFunction = 16,
  };
  // Substitutions: attribute -> attribute; widenings (the conversion relation): attribute ->
  // an attribute it converts to.
  enum Relation : size_t { kSubstitutions = 0, kWidenings = 1 };

  void Set(size_t slot, uint16_t attribute) { slots.at(slot) = {1, attribute}; }

  std::array<Slot, kSlotCount> slots;
  std::array<std::vector<std::pair<uint16_t, uint16_t>>, 2> relations;
};
