// Where the variables whose address an initializer takes are placed, as the debug writers
// need them: entries by key with the location words added for each, a mark per entry, and
// the set of thunk routines. Keys are only looked up, never walked by address.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <vector>

class PaSymbol;

class DiLocationTable {
public:
  struct Entry {
    std::vector<uint64_t> locations;
    bool marked = false;
  };

  // Finds or creates the key's entry, adds the location and marks the entry when asked.
  void Add(const void* key, uint64_t location, bool mark);
  // The key's entry, or none.
  const Entry* Find(const void* key) const;
  size_t Count() const { return entries_.size(); }

  void MarkThunk(const PaSymbol* routine) { thunks_.insert(routine); }
  bool IsThunk(const PaSymbol* routine) const { return thunks_.count(routine) != 0; }

  bool InUse() const { return inUse_; }

private:
  std::map<const void*, Entry> entries_;
  std::set<const PaSymbol*> thunks_;
  bool inUse_ = true;
};
