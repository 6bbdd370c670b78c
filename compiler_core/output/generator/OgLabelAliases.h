// The other names of a label: labels that stand for the same place, at an offset from it (a
// symbol declared as an alias of another, a function's alias entry). A segment part that
// defines a label defines its aliases with it.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

class OgAsmLabelConcrete;

class OgLabelAliases {
public:
  using List = std::vector<std::pair<OgAsmLabelConcrete*, uint32_t>>;

  virtual ~OgLabelAliases() = default;
  // Empty for a label without aliases.
  virtual const List& AliasesOf(const OgAsmLabelConcrete& label) const = 0;
};
