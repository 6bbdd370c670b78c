/* Local statics initialized by code. The parse records such an initialization both at its
   declaration (an initialization statement) and with the routine's local statics; the code
   goes where the statement is, and the static itself starts out zero. */
#include "compiler_core/parser/tqf/lower_il/local_statics.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/lower_il/dynamic_init_lowering.h"
#include "compiler_core/parser/tqf/lower_il/full_expression_temporaries.h"
#include "compiler_core/parser/tqf/lower_il/init_targets.h"
#include "compiler_core/parser/tqf/lower_il/insert_location.h"
#include "compiler_core/parser/tqf/lower_il/lowering_context.h"
#include "compiler_core/parser/tqf/lower_il/static_init_routines.h"
#include "compiler_core/parser/tqf/lower_il/temporaries.h"

namespace {

/* The routine's record of the static's initialization goes: the statement carries it now. */
void forget_scope_record(variable_entry* variable) {
  if (!lowering_routine_scope) assertion_failed("lower_local_static_initialization:", "no routine being lowered");
  local_static_init_entry** link = &lowering_routine_scope->local_static_inits;
  while (*link && (*link)->variable != variable) link = &(*link)->next;
  if (!*link) assertion_failed("lower_local_static_initialization:", "static without its record");
  *link = (*link)->next;
  variable->init_kind = vik_none;
  variable->initializer = nullptr;
}

}  // namespace

void lower_local_static_initialization(statement_entry* statement) {
  auto record = static_cast<dynamic_init*>(statement->part_a);
  variable_entry* variable = record ? record->variable : nullptr;
  if (!variable) assertion_failed("lower_local_static_initialization:", "initialization without variable");
  forget_scope_record(variable);
  set_statement_kind(statement, stmk_expression);
  statement->part_a = nullptr;
  insert_location location;
  set_insert_location(statement, &location);
  insert_location inner;
  variable_entry* guard = nullptr;
  guard_static_initialization(variable, &location, &inner, nullptr, &guard);
  add_guard_abort_cleanup(record, guard, &inner);
  init_target target;
  init_target_for_variable(&target, variable);
  // The initializer's temporaries are destroyed once, with the initialization they served.
  initializer_temporaries temporaries = take_initializer_temporaries(record);
  keep_bound_temporaries_static(record);
  insert_lowered_statements(temporaries.clears, &inner);
  lower_dynamic_init(record, &target, nullptr, nullptr, ldi_declaration, false, &inner, nullptr, nullptr);
  insert_lowered_statements(temporaries.after, &inner);
}
