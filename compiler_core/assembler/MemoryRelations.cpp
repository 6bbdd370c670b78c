// Searches over the containment relation of memory attributes.
#include "compiler_core/assembler/MemoryRelations.h"

// One lookup, not a chain: with 1 -> 2 and 2 -> 3, attribute 1 maps to 2. An attribute without an
// entry stands for itself.
uint16_t MemoryRelations::MapAlias(uint16_t a) const {
  auto found = aliases_.find(a);
  return found == aliases_.end() ? a : found->second;
}

bool MemoryRelations::IsContained(uint16_t a, uint16_t b) const {
  std::set<uint16_t> seen;
  return IsContained(a, b, seen);
}

// Depth-first climb from a. A memory already in seen was searched, or is being searched, so
// passing over it loses no path.
bool MemoryRelations::IsContained(uint16_t a, uint16_t b, std::set<uint16_t>& seen) const {
  if (a == b) return true;
  if (!seen.insert(a).second) return false;
  auto [first, last] = containment_.equal_range(a);
  for (auto it = first; it != last; ++it)
    if (IsContained(it->second, b, seen)) return true;
  return false;
}

std::optional<uint16_t> MemoryRelations::CommonMemory(uint16_t a, uint16_t b) const {
  std::set<uint16_t> seen;
  return CommonMemory(a, b, seen);
}

// Holds a fixed and climbs from b: with 1 and 2 both directly inside 3, 2 climbs to 3, which
// contains 1.
std::optional<uint16_t> MemoryRelations::CommonMemory(uint16_t a, uint16_t b, std::set<uint16_t>& seen) const {
  if (IsContained(a, b)) return b;
  if (IsContained(b, a)) return a;
  if (!seen.insert(b).second) return std::nullopt;
  auto [first, last] = containment_.equal_range(b);
  for (auto it = first; it != last; ++it)
    if (std::optional<uint16_t> common = CommonMemory(a, it->second, seen)) return common;
  return std::nullopt;
}
