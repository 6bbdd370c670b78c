// The caller's map from offsets of an inline-assembler text to the source range they came
// from, so that assembler messages point into the C source.
#pragma once

#include "compiler_core/diag/DiSourcePosition.h"

#include <cstdint>

class AsSourcePositionProvider {
public:
  virtual ~AsSourcePositionProvider() = default;
  virtual DiSourceRange RangeOf(uint32_t firstOffset, uint32_t lastOffset) = 0;
};
