/* Types rebuilt at every level: without typedefs, without default arguments, without
   parameter qualifiers, and with recorded variable-length dimensions marked as expression
   bounds. Each routine applies itself to the components through the rebuilding walker, so a
   type that has nothing to change is returned as it is, and an unchanged component is
   shared. */
#include "compiler_core/parser/tqf/types/type_queries.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/il/qualifiers.h"
#include "compiler_core/parser/tqf/il/type_constructors.h"
#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"
#include "compiler_core/parser/tqf/types/type_sizes.h"
#include "compiler_core/parser/tqf/types/type_traversal.h"

namespace {

constexpr uint8_t variably_modified_mark = 0x80;
constexpr uint8_t trf2_kept_by_stripping = 0x20;

/* A member typedef of a class template instance stays when the template is not a class
   template (its meaning depends on the instance). */
bool is_instance_typedef_to_keep(type_entry* typeref) {
  type_entry* instance = enclosing_instance_class(&typeref->header);
  if (!instance) return false;
  symbol_entry* templ = instance->header.symbol->word2.class_info->template_class;
  if (!templ) assertion_failed("strip_typedefs_deep:", "instance typedef without its template");
  return unwrapped_symbol(templ)->kind != sk_class_template;
}

bool typedef_is_kept(type_entry* typeref) {
  if (typeref->header.flags_a & variably_modified_mark) return true;
  if (typeref->typeref.typeref_flags2 & trf2_kept_by_stripping) return true;
  if (typeref->typeref.typeref_flags & (trf_decltype | trf_typeof))
    return typeref->typeref.supplement->words[0] || (typeref->typeref.typeref_flags2 & trf2_typeof_type);
  return is_instance_typedef_to_keep(typeref);
}

template <type_entry* (*Routine)(type_entry*)>
bool apply_to_component(type_entry* type, type_entry** replacement) {
  *replacement = Routine(type);
  return *replacement != type;
}

bool has_default_arguments(type_entry* routine_type) {
  for (param_type_entry* param = routine_type->routine.supplement->param_types; param; param = param->next)
    if (param->default_arg || (param->flags_a & 0x10)) return true;
  return false;
}

}  // namespace

type_entry* strip_typedefs_deep(type_entry* type) {
  if (!type) return nullptr;
  while (type->kind == tk_typeref && type->header.name && !typedef_is_kept(type)) {
    if (!no_qualifiers(type->typeref.typeref_qualifiers))
      assertion_failed("strip_typedefs_deep:", "typedef with qualifiers");
    type = type->typeref.referenced_type;
  }
  return traverse_and_modify_type_tree(type, apply_to_component<strip_typedefs_deep>, 0);
}

type_entry* strip_default_args_deep(type_entry* type) {
  if (!type) return nullptr;
  type_entry* rebuilt = traverse_and_modify_type_tree(type, apply_to_component<strip_default_args_deep>, 0);
  if (rebuilt->kind == tk_routine && has_default_arguments(rebuilt)) return copy_routine_type(rebuilt, false);
  return rebuilt;
}

type_entry* strip_param_qualifiers_deep(type_entry* type) {
  if (!type) return nullptr;
  type_entry* rebuilt = traverse_and_modify_type_tree(type, apply_to_component<strip_param_qualifiers_deep>, 0);
  return rebuilt->kind == tk_routine ? strip_param_qualifiers(rebuilt) : rebuilt;
}

type_entry* mark_vla_arrays_deep(type_entry* type) {
  if (!type) return nullptr;
  if (type->kind != tk_array || !(type->array.array_flags & af_vla_dimension_recorded))
    return traverse_and_modify_type_tree(type, apply_to_component<mark_vla_arrays_deep>, 0);
  type_entry* marked = alloc_type(tk_array);
  copy_type_contents(marked, type, true);
  marked->size = 0;
  marked->array.element_type = mark_vla_arrays_deep(type->array.element_type);
  marked->array.array_flags |= af_dependent_expression_bound | af_variable_length;
  if (vla_dimension_entry* dimension = find_vla_dimension(type)) marked->array.bound_expression = dimension->size;
  set_type_size(marked);
  return marked;
}
