// Relations between memory attributes for the back end's target control: which attribute
// one stands for, whether one memory lies inside another, and the memory two pointer types
// have in common. Filled by the target setup.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>

class MemoryRelations {
public:
  void SetAlias(uint16_t a, uint16_t b) { aliases_[a] = b; }
  // Inserts a with alias 0 when it has none.
  uint16_t& AliasSlot(uint16_t a) { return aliases_[a]; }
  uint16_t MapAlias(uint16_t a) const;
  // Memory a lies inside memory b.
  void AddContainment(uint16_t a, uint16_t b) { containment_.emplace(a, b); }
  bool IsContained(uint16_t a, uint16_t b) const;
  // The smallest memory, in the containment order, that holds both; the searches stop at a
  // memory met twice, so a cycle in the relation cannot make them loop.
  std::optional<uint16_t> CommonMemory(uint16_t a, uint16_t b) const;

private:
  bool IsContained(uint16_t a, uint16_t b, std::set<uint16_t>& seen) const;
  std::optional<uint16_t> CommonMemory(uint16_t a, uint16_t b, std::set<uint16_t>& seen) const;

  std::map<uint16_t, uint16_t> aliases_;
  std::multimap<uint16_t, uint16_t> containment_;
};
