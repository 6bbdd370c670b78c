// What the linker's virtual function elimination needs to know of a class: the slots of its
// virtual table with the functions each may hold, and the virtual calls made through the
// class. The front end's class tables answer; the output generator writes the records.
#pragma once

#include <cstdint>
#include <vector>

class PaSymbol;

struct OgVfeSlot {
  std::vector<const PaSymbol*> functions;
  uint64_t value = 0;
};

struct OgVfeTable {
  uint64_t elementSize = 1;
  // The virtual table's size, in the units the front end counts it in.
  uint64_t tableSize = 0;
  std::vector<OgVfeSlot> slots;
};

// A virtual call: its slot offset and the class it is made through.
struct OgVfeCall {
  int64_t offset = 0;
  const PaSymbol* throughClass = nullptr;
};

class OgVfeClassTables {
public:
  virtual ~OgVfeClassTables() = default;
  // Null when the class has no virtual table, or makes no virtual calls.
  virtual const OgVfeTable* TableOf(const PaSymbol& classSymbol) const = 0;
  virtual const std::vector<OgVfeCall>* CallsOf(const PaSymbol& classSymbol) const = 0;
};
