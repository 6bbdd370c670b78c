/* Choosing the function of an overloaded name by the type a pointer or reference to function
   asks for: only a function of exactly that type fits. Sets of member functions bound to an
   object, pointers to members and function templates are not chosen here yet. */
#include "compiler_core/parser/tqf/expr/overloaded_function_addresses.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/expr/operator_scanners.h"
#include "compiler_core/parser/tqf/expr/overload_candidates.h"
#include "compiler_core/parser/tqf/exprutil/expr_stack.h"
#include "compiler_core/parser/tqf/exprutil/operand_conversions.h"
#include "compiler_core/parser/tqf/exprutil/operand_makers.h"
#include "compiler_core/parser/tqf/exprutil/pending_refs.h"
#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"
#include "compiler_core/parser/tqf/types/type_identity.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/types.h"

namespace {

/* The function type a pointer or reference target designates, else null. */
type_entry* designated_function_type(type_entry* target) {
  if (!target || (!is_pointer_type(target) && !is_reference_type(target))) return nullptr;
  type_entry* function = f_skip_typerefs(type_pointed_to(target));
  return type_is_routine(function) ? function : nullptr;
}

}  // namespace

symbol_entry* find_addr_of_overloaded_function_match(symbol_entry* set, type_entry* target, bool* ambiguous) {
  *ambiguous = false;
  type_entry* function_type = designated_function_type(target);
  if (!function_type) return nullptr;
  symbol_entry* found = nullptr;
  for (symbol_entry* member : routines_of_overload_set(set)) {
    symbol_entry* function = unwrapped_symbol(member);
    if (function->kind == sk_function_template) not_built_yet("find_addr_of_overloaded_function_match: templates");
    if (function->kind != sk_routine && function->kind != sk_member_function)
      assertion_failed("find_addr_of_overloaded_function_match:", "not function");
    type_entry* routine_type = f_skip_typerefs(function->value.routine->type);
    if (routine_type->routine.supplement->member_class_type) continue;
    if (routine_type != function_type && !f_identical_types(routine_type, function_type, 0)) continue;
    if (found) {
      *ambiguous = true;
      return nullptr;
    }
    found = member;
  }
  return found;
}

bool resolve_overload_set_for_type(operand* value, type_entry* target) {
  if (value->kind != opk_overload_set || !designated_function_type(target)) return false;
  if (value->state_flags & sf_bound_function) not_built_yet("find_addr_of_overloaded_function_match: bound members");
  bool ambiguous = false;
  symbol_entry* set = value->designated_symbol;
  symbol_entry* chosen = find_addr_of_overloaded_function_match(set, target, &ambiguous);
  if (!chosen) {
    report_operand_error_with_symbol(
        ambiguous ? ec_ambiguous_ptr_to_overloaded_function : ec_no_match_for_addr_of_overloaded_function, set, value);
    operand_to_error(value);
    return true;
  }
  source_position start = value->start_position;
  source_position end = value->end_position;
  bool qualified = value->state_flags & sf_qualified_name;
  free_operand_pending_refs(value);
  make_function_designator_operand(chosen, qualified, start, end, symbol_reference_entry(chosen, start), value);
  if (is_pointer_type(target)) conv_function_designator_to_ptr_to_function(value, nullptr, false, false);
  return true;
}
