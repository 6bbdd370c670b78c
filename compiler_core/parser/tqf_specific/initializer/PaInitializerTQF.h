// The initializer of a variable over the front end's constant records: no initializer, a
// constant, zero initialization, or the dynamic and function-local kinds that never reach
// a static walk.
#pragma once

#include "compiler_core/parser/tqf_specific/initializer/PaInitializer.h"

struct constant_entry;

enum PaInitializationKind : uint8_t {
  pa_no_initializer = 0,
  pa_constant_initializer = 1,
  pa_dynamic_initializer = 2,
  pa_zero_initializer = 3,
  pa_function_local_initializer = 4,
};

class PaInitializerTQF final : public PaInitializer {
public:
  PaInitializerTQF(uint8_t kind, constant_entry* constant, uint64_t size)
      : kind_(kind), constant_(constant), size_(size) {}
  uint64_t TraverseBasicTypes(PaInitializerBasicType& visitor) override;

private:
  uint8_t kind_;
  constant_entry* constant_;
  uint64_t size_;
};
