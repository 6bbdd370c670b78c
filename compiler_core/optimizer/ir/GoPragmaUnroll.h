// An unroll pragma as the loop passes find it on a loop's head label: the requested count and
// the loop statement's source range. It lives as long as the compilation.
#pragma once

#include "compiler_core/diag/DiSourcePosition.h"

#include <cstdint>

struct GoPragmaUnroll {
  uint32_t count;
  DiSourceRange range;
};
