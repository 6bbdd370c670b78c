/* Exception-handling lowering. A routine has an exception region only when something in it
   reacts to an exception passing through: a try statement, or objects whose destruction the
   unwinding must run. A body's lifetime tree is kept even when it destroys nothing; such a
   tree gives the unwinding nothing to do, so it makes no region. */
#include "compiler_core/parser/tqf/lower_il/exception_lowering.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/lower_il/statement_lowering.h"

/* The unit's exception-handling state (the run-time routines declared on first use) lives with
   the unit's registered variables, and routine regions lowered before the file-scope pass
   already use it, so the file-scope pass has nothing to reset or declare. */
void prepare_unit_exception_handling() {}

/* Try statements do not reach the lowering yet (their parse stops), so objects to destroy are
   the only sign of an exception region. */
void finish_routine_exception_handling(il_scope* body_scope) {
  if (lifetime_destroys_objects(body_scope->lifetime)) not_built_yet("insert_function_eh_region_marks");
}
