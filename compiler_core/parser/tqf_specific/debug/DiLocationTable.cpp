// The location table of the debug container.
#include "compiler_core/parser/tqf_specific/debug/DiLocationTable.h"

void DiLocationTable::Add(const void* key, uint64_t location, bool mark) {
  // A new key gets an entry without locations here, and a mark once set stays set when later calls
  // pass false.
  Entry& entry = entries_[key];
  if (mark) entry.marked = true;
  entry.locations.push_back(location);
}

const DiLocationTable::Entry* DiLocationTable::Find(const void* key) const {
  auto found = entries_.find(key);
  // Map nodes do not move, so the pointer stays valid while other keys are added.
  return found == entries_.end() ? nullptr : &found->second;
}
