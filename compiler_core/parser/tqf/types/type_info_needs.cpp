/* The record that a type's run-time type information is needed: the flag on the type, the
   class information of the classes its type information names, and the lists of unnamed types
   whose type information the unit emits. */
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/il_alloc/il_header.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_queries.h"

namespace {

/* The type whose type information stands for `type` where exceptions and typeid ask: references
   and cv-qualifiers do not count. */
type_entry* type_info_form(type_entry* type) {
  type_entry* form = f_skip_typerefs(type);
  if (type_is_reference(form)) form = f_skip_typerefs(form->pointer.pointed_to_type);
  return form;
}

/* The class the type information of a pointer or pointer to member leads to, if any. */
type_entry* class_reached(type_entry* type) {
  for (type_entry* level = type;; level = f_skip_typerefs(level->pointer.pointed_to_type)) {
    if (level->kind == tk_ptr_to_member) return level->ptr_to_member.member_class_type;
    if (level->kind != tk_pointer) return is_class_kind(level->kind) ? level : nullptr;
  }
}

void mark_class_info_needed(type_entry*) { not_built_yet("mark_class_info_needed"); }

}  // namespace

void mark_type_info_needed(type_entry* type) {
  type = type_info_form(type);
  if (template_context_in_effect() && !type_query_settings.type_info_in_templates) return;
  if (type->type_flags & tf_rtti_needed) return;
  type->type_flags |= tf_rtti_needed;
  if (type_entry* class_type = class_reached(type)) mark_class_info_needed(class_type);
  bool unnamed = !type->header.name && !is_class_kind(type->kind) && !type_is_enum(type) &&
                 !type_is_template_dependent(type);
  if (unnamed) {
    if (type->next) assertion_failed("mark_type_info_needed:", "type already on a list");
    type_entry** list = in_file_scope_memory(type) ? &il_header.type_info_types : &il_header.routine_type_info_types;
    type->next = *list;
    *list = type;
  }
  mark_linkage_types(type);
}
