/* Initializers of variables lowered for the back end: what a static initializer of zero means
   must be spelled out where the zero of the type is not all bits zero. */
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/lower_il/lowering_stops.h"
#include "compiler_core/parser/tqf/lower_il/type_lowering.h"

namespace {

enum initializer_kind : uint8_t {
  ik_none = 0,
  ik_constant = 1,
  ik_dynamic = 2,
  ik_zero = 3,
  ik_local_static = 4,
};

}  // namespace

void lower_initializer(variable_entry* variable) {
  switch (variable->init_kind) {
    case ik_none:
    case ik_dynamic:
    case ik_local_static: return;
    case ik_constant: not_built_yet("lower_initializer: constant initializers");
    case ik_zero:
      if (type_needs_explicit_zero(variable->type)) not_built_yet("lower_initializer: explicit zero values");
      return;
    default: assertion_failed("lower_initializer:", "bad kind");
  }
}
