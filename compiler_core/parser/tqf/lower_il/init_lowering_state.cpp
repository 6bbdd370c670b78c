/* Registration and reset of the initialization lowering's per-unit state in one place, so the
   lowering driver calls one routine for all of it. */
#include "compiler_core/parser/tqf/lower_il/init_lowering_state.h"

#include "compiler_core/parser/tqf/lower_il/element_cleanups.h"
#include "compiler_core/parser/tqf/lower_il/full_expression_temporaries.h"
#include "compiler_core/parser/tqf/lower_il/generated_routines.h"
#include "compiler_core/parser/tqf/lower_il/init_targets.h"
#include "compiler_core/parser/tqf/lower_il/local_destructions.h"
#include "compiler_core/parser/tqf/lower_il/runtime_routines.h"
#include "compiler_core/parser/tqf/lower_il/static_init_routines.h"
#include "compiler_core/parser/tqf/lower_il/vla_lowering.h"

void init_lowering_register_unit_variables() {
  runtime_routines_register_unit_variables();
  vla_lowering_register_unit_variables();
}

void init_lowering_reset_for_compilation() {
  runtime_routines_reset_unit();
  vla_lowering_reset_unit();
  init_targets_reset_unit();
  static_init_routines_reset_unit();
  full_expression_temporaries_reset_unit();
  local_destructions_reset_unit();
  element_cleanups_reset_unit();
  generated_routines_reset_for_compilation();
}
