// The memory map a link places sections by: regions of the device, the vector table, the
// stack, and placement rules that pick sections by name pattern and flags. The text format is
// described in MemoryMap.cpp and the README; DefaultMemoryMapText() is the committed map of
// the device the simulators model by default.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace stm8link {

struct Region {
  enum class Kind { Flash, Ram, Eeprom, Reserved };
  std::string name;
  uint32_t start = 0;
  uint32_t end = 0;  // the last address
  Kind kind = Kind::Flash;
};

// What a placement rule selects by flags.
enum class SectionClass { Any, Code, Const, Data };

struct PlacementRule {
  enum class What { Sections, InitTable, LoadImages };
  What what = What::Sections;
  size_t region = 0;
  std::string pattern;  // a name pattern with * and ?
  SectionClass sectionClass = SectionClass::Any;
  std::optional<uint32_t> below;  // the placed sections must end at or below this address
  unsigned line = 0;
};

struct MemoryMap {
  std::string name;  // for messages
  std::vector<Region> regions;
  std::vector<PlacementRule> rules;  // in the order of the text: matching and placing order
  uint32_t vectorAddress = 0;
  uint32_t vectorSize = 0;
  bool hasVectors = false;
  size_t stackRegion = 0;
  uint32_t stackSize = 0;
  bool hasStack = false;
  size_t heapRegion = 0;
  uint32_t heapSize = 0;
  bool hasHeap = false;

  // The region holding the address, or none.
  std::optional<size_t> RegionAt(uint32_t address) const;
};

// Throws LinkError naming the map and the line of a fault.
MemoryMap ParseMemoryMap(const std::string& text, const std::string& name);
const char* DefaultMemoryMapText();

// Whether the name matches the pattern: * any run of characters, ? any one.
bool MatchesPattern(const std::string& pattern, const std::string& name);

}  // namespace stm8link
