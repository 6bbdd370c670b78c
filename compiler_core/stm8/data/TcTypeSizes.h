// The sizes of the STM8 types as constants, read from the basic-type table (TcTypes.def) and
// the front end's basic kinds (TcBasicKinds.def): for programs that set up a front end
// without the target's setup (the unit tests' fixtures, the scanner tool), so that they give
// the front end the target's sizes without linking the target data.
#pragma once

#include "compiler_core/stm8/data/TcType.h"

#include <cstdint>
#include <string_view>

// The size in bytes of basic type `t`; 0 outside 1-20.
constexpr int32_t TcTypeSize(TcType::Number t) {
  switch (t) {
#define TC_TYPE(number, enumerator, name, size, index, flags) \
  case number:                                                \
    return size;
#include "compiler_core/stm8/data/TcTypes.def"
#undef TC_TYPE
  }
  return 0;
}

// The size in bytes of the front end's basic kind named `name` ("int", "long long int",
// "double"...); 0 for a name that is none.
constexpr int32_t TcBasicKindSize(std::string_view name) {
  struct Kind {
    std::string_view name;
    TcType::Number type;
  };
  constexpr Kind kKinds[] = {
#define TC_BASIC_KIND(name, type) {name, TcType::k##type},
#include "compiler_core/stm8/data/TcBasicKinds.def"
#undef TC_BASIC_KIND
  };
  for (const Kind& kind : kKinds)
    if (kind.name == name) return TcTypeSize(kind.type);
  return 0;
}
