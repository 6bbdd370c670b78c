// The KOBIN symbol indices of a module, as the module writer numbers its symbols: the records
// written here refer to functions by these indices.
#pragma once

#include <cstdint>
#include <string>

class KbToSymbolIndex {
 public:
  virtual ~KbToSymbolIndex() = default;
  // A symbol known only by its name; a writer that cannot name symbols stops here.
  virtual std::uint32_t SymbolIndex(const std::string& name) const;
  // The symbol as the output side knows it (an opaque reference).
  virtual std::uint32_t SymbolIndex(const void* symbol) const = 0;
};
