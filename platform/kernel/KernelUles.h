// Location expressions as the kernel keeps them: a source position, an
// absolute place, or an expression evaluated where it is used; each with a
// size (0: automatic) and an optional function.
#pragma once

#include "platform/kernel/DkHostInterface.h"

#include <cstdint>
#include <map>
#include <string>

namespace platform::kernel {

struct LocationExpression {
  enum Kind : int32_t { Source = 0, Absolute = 1, Expression = 2 };
  int32_t kind = Source;
  std::string file;
  uint32_t line = 0;
  uint32_t column = 0;
  DkKernelLocation place{0, 0, 0};
  std::string text;  // of an expression
  int32_t size = 0;
  std::string function;
};

using LocationExpressions = std::map<int32_t, LocationExpression>;

}  // namespace platform::kernel
