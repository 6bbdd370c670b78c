// The module's variable-location history: for every variable (and every inlined or overlaid
// instance of it) the list of places it lives at, each from an offset of a segment part on.
// The segment parts fill it when the module ends; the object writers read it. Keys order by
// the variable's creation, then the second word, then the first, in every run.
#pragma once

#include "compiler_core/output/locations/OgVariableLocation.h"

#include <cstdint>
#include <map>
#include <vector>

class OgSegmentPart;
class PaSymbol;

class OgVariableLocationHistory {
public:
  struct Key {
    const PaSymbol* variable = nullptr;
    uint32_t first = 0;
    uint32_t second = 0;
  };
  struct KeyLess {
    bool operator()(const Key& a, const Key& b) const;
  };
  struct Entry {
    OgVariableLocation location;
    OgSegmentPart* part;
    uint32_t offset;
  };
  using Map = std::map<Key, std::vector<Entry>, KeyLess>;

  // The key's list, made empty on first use.
  std::vector<Entry>& Entries(const Key& key) { return entries_[key]; }
  // Appends unless the last entry already holds an equal location.
  void AddLocation(const Key& key, const OgVariableLocation& location, OgSegmentPart* part, uint32_t offset);
  // A list of exactly one entry moves to the part and offset; any other list stays.
  void SetSinglePosition(const Key& key, OgSegmentPart* part, uint32_t offset);
  const Map& All() const { return entries_; }

private:
  Map entries_;
};
