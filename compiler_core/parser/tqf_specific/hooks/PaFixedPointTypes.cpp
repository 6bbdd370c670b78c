// Whether a type is one of the target's fixed-point types.
#include "compiler_core/parser/tqf_specific/hooks/PaFixedPointTypes.h"

#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf_specific/objects/PaAllTypesTQF.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

bool PaIsFixedPointType(type_entry* type) {
  if (!pa_fixed_point_enabled() || type_is_error(type) || !type_is_class(type)) return false;
  return pa_type_for(type)->AsFixedPoint() != nullptr;
}
