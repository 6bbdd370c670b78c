/* Numbering and binding of the closures an expression collects. */
#include "compiler_core/parser/tqf/scope_stk/local_numbering_closures.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/types.h"

namespace {

/* The class type an element names; anything but a class, struct or union is a fault of the
   caller that built the list. */
type_entry* closure_type_of(const entry_list_element* element, const char* routine) {
  // Only the low byte of the word is compared as the entry kind. The caller passes its own
  // message, so the internal error names the routine that was given the bad list.
  if (uint8_t(element->word) != iek_type) diag_internal_error(routine);
  auto* type = static_cast<type_entry*>(element->entry);
  if (!is_class_kind(type->kind)) diag_internal_error(routine);
  return type;
}

}  // namespace

void number_closures_in_list(entry_list_element* list, bool mark) {
  // Numbers start at 1 because a zero discriminator reads as not numbered. Any earlier number is
  // overwritten, so numbering the same list again gives the same result.
  int32_t number = 0;
  for (entry_list_element* element = list; element; element = element->next) {
    type_entry* type = closure_type_of(element, "number_closures_in_list: not a class type");
    symbol_entry* symbol = type->header.symbol;
    if (!symbol) diag_internal_error("number_closures_in_list: closure without a symbol");
    symbol->word2.class_info->discriminator = ++number;
    // number_entity_in_scope tests this flag before it advances unnamed_counter.
    if (mark) type->class_type.supplement->closure_flags |= ccf_numbered;
  }
}

symbol_entry* bind_closures_to_context(entry_list_element* list, symbol_entry* entity, bool mark) {
  // The kind is checked before the list is looked at, so a wrong context is caught even when there
  // are no closures.
  if (entity->kind != sk_routine && entity->kind != sk_member_function && entity->kind != sk_static_data_member)
    diag_internal_error("bind_closures_to_context: bad context kind");
  for (entry_list_element* element = list; element; element = element->next) {
    type_entry* type = closure_type_of(element, "bind_closures_to_context: not a class type");
    class_supplement* supplement = type->class_type.supplement;
    // A later call replaces the context, but the mark is only ever added: passing false leaves an
    // earlier one in place.
    supplement->numbering_context = entity;
    if (mark) supplement->closure_flags |= ccf_context_marked;
  }
  return entity;
}

void bind_default_argument_closures(type_entry* routine_type, symbol_entry* routine_symbol) {
  if (routine_symbol->kind != sk_routine && routine_symbol->kind != sk_member_function)
    diag_internal_error("bind_default_argument_closures: not a routine");
  // The parameter list hangs off the routine type itself, so typedefs around it are removed first.
  routine_type = f_skip_typerefs(routine_type);
  // Each parameter's own flag decides whether its closures get the context mark. A parameter with
  // an empty list changes nothing.
  for (param_type_entry* param = routine_type->routine.supplement->param_types; param; param = param->next)
    bind_closures_to_context(param->entries, routine_symbol, param->flags_b & ptf2_default_arg_closures_marked);
}
