// The target's assembler language as the inline entry points use it: reads a statement into
// the core's assembler list, lays it out and encodes it. The target supplies it with the
// assembler factory, so that the core does not depend on the grammar.
#pragma once

#include "compiler_core/diag/DiSourcePosition.h"

#include <cstdint>
#include <string_view>

class AsSourcePositionProvider;

class AsTextLanguage {
public:
  virtual ~AsTextLanguage() = default;
  // The size of the statement as the size pass measures it, reporting nothing.
  virtual int64_t MeasureSize(std::string_view text, AsSourcePositionProvider* positions,
                              const DiSourcePosition& start) const = 0;
  // The statement assembled at the address; its items stay in the core's list until the next
  // statement.
  virtual int64_t Assemble(std::string_view text, AsSourcePositionProvider* positions, const DiSourcePosition& start,
                           int64_t address) const = 0;
};
