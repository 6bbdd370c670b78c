/* Names of a routine's statics that the lowering moves to file scope: the routine's local-name
   prefix, the static's own name and its ordinal among the like-named locals of the routine, so
   that `static int c;` in two blocks of f gives two objects. */
#include "compiler_core/parser/tqf/lower_name/external_names.h"

#include "compiler_core/parser/tqf/il/entity_marks.h"
#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/lower_name/name_encoding.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"

namespace {

/* The first named member of an anonymous union, searched through the anonymous unions it
   nests. */
const char* first_member_name(type_entry* union_type) {
  for (field_entry* field = union_type->class_type.fields; field; field = field->next) {
    if (field->header.name) return field->header.name;
    type_entry* nested = f_skip_typerefs(field->type);
    if (nested->kind != tk_union) continue;
    if (const char* name = first_member_name(nested)) return name;
  }
  return nullptr;
}

bool is_anonymous_union_object(variable_entry* variable) {
  type_entry* type = f_skip_typerefs(variable->type);
  return type->kind == tk_union && type->class_type.supplement &&
         type->class_type.supplement->anonymous_member_kind == amk_variable;
}

}  // namespace

void assign_promoted_static_name(variable_entry* variable, routine_entry* routine) {
  if (!variable->header.name && is_anonymous_union_object(variable))
    variable->header.name = first_member_name(f_skip_typerefs(variable->type));
  // A block-scope extern declaration names a namespace's variable, not one of the routine.
  if ((variable->header.flags_b & scfb_external_name) || !(variable->header.flags_a & scfa_local)) return;
  variable->origin_marks |= vom_lowering_static;
  if (!variable->header.name) return;
  mangling_state state;
  start_mangling(state);
  add_mangled_text(state, "_Z");
  mangled_local_name_prefix(state, routine);
  add_mangled_source_name(state, variable->header.name);
  add_local_discriminator(state, &variable->header);
  end_mangling_full(&variable->header, state);
}
