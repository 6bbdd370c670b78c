// The KOBIN symbol indices of a module, as the module writer numbers its symbols: the records
// written here refer to functions by these indices.
#pragma once

#include <cstdint>
#include <string>

class KbToSymbolIndex {
 public:
  virtual ~KbToSymbolIndex() = default;
  // The symbol as the output side knows it (an opaque reference).
  virtual std::uint32_t IndexOf(const void* symbol) const = 0;
  virtual std::uint32_t IndexOfName(const std::string& name) const = 0;
};
