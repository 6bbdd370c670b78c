/* Dynamic initializations: C objects of automatic storage whose value is computed or copied at
   run time. */
#include "compiler_core/parser/tqf/decl_inits/dynamic_initialization.h"

#include "compiler_core/parser/tqf/decls/decl_marks.h"
#include "compiler_core/parser/tqf/decls/linkage.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/il/object_lifetimes.h"
#include "compiler_core/parser/tqf/statements/control_flow.h"
#include "compiler_core/parser/tqf/statements/statements.h"
#include "compiler_core/parser/tqf/statements/stmt_stack.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"

namespace {

/* Storage kinds 2 (automatic) and 5 (register) live in the frame; 0, 1 and 3 are static. */
bool static_storage(const variable_entry* variable) {
  return variable->storage_kind == 0 || variable->storage_kind == 1 || variable->storage_kind == 3;
}

}  // namespace

dynamic_init* make_constant_dynamic_init(uint8_t kind, constant_entry* constant) {
  dynamic_init* record = alloc_dynamic_init(kind);
  record->constant = constant;
  return record;
}

void gen_dynamic_initialization(dynamic_init* record, const source_position& position, const source_range* ranges,
                                statement_entry** out_statement, variable_entry* variable) {
  if (out_statement) *out_statement = nullptr;
  // An automatic C++ scalar is initialized where it is declared, as in C.
  if (cplusplus_mode() && (!inside_function_body() || static_storage(variable) || type_is_class(variable->type)))
    not_built_yet("gen_dynamic_initialization: C++ static and class objects");
  if (!inside_function_body()) assertion_failed("gen_dynamic_initialization:", "C object at file scope");
  if (static_storage(variable)) assertion_failed("gen_dynamic_initialization:", "C static object");
  warn_if_unreachable(ec_initialization_not_reachable, position);
  if (stmt_stack_depth() < 0) diag_internal_error("gen_dynamic_initialization: bad stmt stack depth");
  variable->init_kind = 2;
  variable->initializer = record;
  record->variable = variable;
  bind_lifetime_and_add_destruction(record, false, false);
  // The initialization happens where the declaration stands among the block's statements.
  statement_entry* statement = add_statement_of_kind(stmk_lowered_init, ranges ? ranges->start : variable->header.position);
  statement->end_position = variable->range ? variable->range->end : position;
  statement->part_a = record;
  record->statement = statement;
  add_initialization_descr(statement, variable, 0);
  if (out_statement) *out_statement = statement;
  variable->flags[2] |= vf2_dynamically_initialized;
}

bool constant_has_dynamic_part(constant_entry* constant) {
  if (constant->kind == ck_dynamic_init) return !(constant->init->flags[2] & dif2_address_fixup_only);
  if (constant->kind != ck_aggregate) return false;
  for (constant_entry* element = constant->aggregate.first; element; element = element->next)
    if (constant_has_dynamic_part(element)) return true;
  return false;
}
