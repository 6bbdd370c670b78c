/* Naming and promotion of a routine's local entities. A C routine gives its local types no
   names of their own (they keep their source names) and shares its statics with no other
   unit, not even an inline routine with external storage: C defines it externally in one unit
   only, and an inline definition in another unit keeps statics of its own. Only C++, which may
   emit an inline routine in several units, names the statics for the other units and makes
   them external definitions that every such unit makes again, so that the program keeps one
   object however many units define (or inline) the routine. */
#include "compiler_core/parser/tqf/lower_il/local_promotion.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/il/entity_marks.h"
#include "compiler_core/parser/tqf/il/il_list_ops.h"
#include "compiler_core/parser/tqf/lower_il/temporaries.h"
#include "compiler_core/parser/tqf/lower_name/external_names.h"
#include "compiler_core/parser/tqf/lower_name/mangling_buffer.h"

namespace {

bool is_external_inline(const routine_entry* routine) {
  return (routine->flags[0] & rf0_inline) && routine->storage_kind == lsk_external_definition;
}

/* A static of the routine's own that the promotion named. */
void share_with_other_units(variable_entry* variable) {
  if (!has_origin_mark(variable, vom_lowering_static) || !(variable->header.flags_b & scfb_external_name)) return;
  variable->storage_kind = lsk_external_definition;
  variable->origin_marks |= vom_defined_where_used;
}

}  // namespace

void promote_routine_locals(il_scope* body_scope) {
  if (body_scope->kind != sk_function_body) assertion_failed("promote_routine_locals:", "not a routine body");
  if (!cplusplus_mode()) return;
  auto routine = static_cast<routine_entry*>(body_scope->assoc);
  // The routine's local types and scopes are named, and its statics are shared when C++ may
  // emit it in several units.
  if (!is_external_inline(routine)) name_local_types_and_scopes(body_scope);
  r_promote_local_entities_to_file_scope(body_scope, routine, false);
}

void r_promote_local_entities_to_file_scope(il_scope* scope, routine_entry* routine, bool do_type_promotion) {
  if (do_type_promotion)
    assertion_failed("r_promote_local_entities_to_file_scope:", "do_type_promotion is TRUE");
  for (variable_entry* variable = scope->variables; variable; variable = variable->next) {
    if (!static_storage_kind(variable->storage_kind)) continue;
    assign_promoted_static_name(variable, routine);
    if (variable->storage_kind == lsk_static && is_external_inline(routine)) share_with_other_units(variable);
  }
  for (il_scope* child = scope->nested_scopes; child; child = child->next)
    r_promote_local_entities_to_file_scope(child, routine, false);
}
