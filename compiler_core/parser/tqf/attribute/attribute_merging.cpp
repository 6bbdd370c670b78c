/* The function-type effects of attributes accumulate over the declarations of a routine: a
   redeclaration adds what its own attributes gave its type to the routine's type. */
#include "compiler_core/parser/tqf/attribute/attribute_handlers.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/types.h"

type_entry* merge_routine_type_attributes(type_entry* existing, type_entry* added) {
  type_entry* to = f_skip_typerefs(existing);
  type_entry* from = f_skip_typerefs(added);
  if (to->kind != from->kind) diag_internal_error("merge_routine_type_attributes: kinds differ");
  if (to->kind != tk_routine || to == from) return existing;
  if ((from->type_flags & tf_explicit_alignment) && from->alignment > to->alignment) {
    to->type_flags |= tf_explicit_alignment;
    to->alignment = from->alignment;
  }
  routine_supplement* target = to->routine.supplement;
  const routine_supplement* source = from->routine.supplement;
  target->attribute_flags |= source->attribute_flags;
  if (source->format_param_index != -1) {
    target->format_kind = source->format_kind;
    target->format_param_index = source->format_param_index;
  }
  if (source->sentinel_position != 0) target->sentinel_position = source->sentinel_position;
  bool both_prototyped = (target->routine_flags & rf_prototyped) && (source->routine_flags & rf_prototyped);
  if (both_prototyped) {
    param_type_entry* param = target->param_types;
    for (const param_type_entry* other = source->param_types; other; other = other->next, param = param->next) {
      if (!param) diag_internal_error("merge_routine_type_attributes: fewer parameters");
      param->flags_b |= other->flags_b & ptf2_nonnull;
    }
  }
  return existing;
}
