/* Member function declarations. The class summary keeps the copy assignment operators in one
   slot: the first one, then the overload set once a second one is entered. */
#include "compiler_core/parser/tqf/class_decl/member_functions.h"

#include "compiler_core/parser/tqf/decls/linkage.h"
#include "compiler_core/parser/tqf/lookup/name_lookup.h"
#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"
#include "compiler_core/parser/tqf/scope_stk/scope_wrapup.h"
#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/symbol_tbl/declare.h"
#include "compiler_core/parser/tqf/symbol_tbl/membership.h"
#include "compiler_core/parser/tqf/symbol_tbl/overload_sets.h"
#include "compiler_core/parser/tqf/symbol_tbl/special_members.h"

namespace {

constexpr uint8_t access_bits = 0x03;
constexpr uint8_t copy_assignment_operator_kind = 15;

/* A second member of a name joins the overload set of the first. */
symbol_entry* enter_member_function_symbol(id_locator* locator, symbol_entry** overload_set) {
  *overload_set = nullptr;
  symbol_entry* existing = curr_scope_id_lookup(locator, 0);
  if (existing && (existing->kind == sk_member_function || existing->kind == sk_overloaded_function))
    return make_overload_set_member(locator, sk_member_function, existing, true, overload_set);
  return declare_symbol_from_locator(sk_member_function, locator, scope_depth, false);
}

void record_copy_assignment(class_symbol_supplement* info, symbol_entry* symbol, symbol_entry* overload_set) {
  if (!info->assignment_operator)
    info->assignment_operator = symbol;
  else if (info->assignment_operator->kind != sk_overloaded_function && overload_set)
    info->assignment_operator = overload_set;
}

}  // namespace

routine_entry* declare_member_function(class_def_state* class_state, id_locator* locator, type_entry* routine_type,
                                       uint8_t special_kind, bool implicit) {
  type_entry* class_type = class_state->class_type;
  symbol_entry* overload_set = nullptr;
  symbol_entry* symbol = enter_member_function_symbol(locator, &overload_set);
  routine_entry* routine = alloc_routine();
  routine->type = routine_type;
  symbol->value.routine = routine;
  set_entry_source_corresp(&routine->header, symbol);
  set_class_membership(symbol, &routine->header, class_type);
  routine->header.flags_a = uint8_t((routine->header.flags_a & ~access_bits) | class_state->access);
  routine->special_kind = special_kind;
  if (special_kind == rsk_operator) {
    routine->special.operator_kind = uint8_t(locator->operator_or_conversion);
    routine->operator_byte = locator->memory_attribute;
  }
  routine->storage_kind = stk_external;
  set_entity_language_linkage(&routine->header, llc_cplusplus);
  if (implicit) {
    routine->flags[3] |= routine_compiler_declared;
    routine_use_marks(routine) |= rum_inline | rum_special_member;
  }
  add_to_routines_list(routine, scope_depth);
  class_symbol_supplement* info = class_type->header.symbol->word2.class_info;
  if (special_kind == rsk_operator && routine->special.operator_kind == copy_assignment_operator_kind)
    record_copy_assignment(info, symbol, overload_set);
  return routine;
}
