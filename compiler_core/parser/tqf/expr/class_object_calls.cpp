/* Calls of class objects ranked like calls of overloaded names: each operator() is a candidate
   with the object as its implicit object argument, and so is each function a conversion
   function yields, the object reaching it through that conversion function (a user-defined
   conversion: two such candidates never decide by their object argument). */
#include "compiler_core/parser/tqf/expr/class_object_calls.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/error/fe_messages.h"
#include "compiler_core/parser/tqf/expr/conversion_functions.h"
#include "compiler_core/parser/tqf/expr/overload_candidates.h"
#include "compiler_core/parser/tqf/exprutil/expr_stack.h"
#include "compiler_core/parser/tqf/lexical/generalized_identifiers.h"
#include "compiler_core/parser/tqf/lookup/name_lookup.h"
#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_queries.h"

#include <vector>

namespace {

/* Note 981, "surrogate function from conversion %np". */
constexpr int32_t surrogate_note = 981;

/* The function type the result of a conversion function calls (through a pointer, a reference,
   or a reference to a pointer), or null. */
type_entry* called_function_type(symbol_entry* conversion) {
  type_entry* result = f_skip_typerefs(f_skip_typerefs(conversion->value.routine->type)->routine.return_type);
  if (is_reference_type(result)) result = f_skip_typerefs(type_pointed_to(result));
  if (is_pointer_type(result)) result = f_skip_typerefs(type_pointed_to(result));
  return type_is_routine(result) ? result : nullptr;
}

std::vector<symbol_entry*> surrogate_conversions(const operand* callee) {
  std::vector<symbol_entry*> found;
  for (symbol_entry* function : class_conversion_functions(callee->type))
    if (called_function_type(function)) found.push_back(function);
  return found;
}

bool is_surrogate(const call_candidate& candidate) {
  return unwrapped_symbol(candidate.symbol)->value.routine->special_kind == rsk_conversion;
}

/* The surrogate of `conversion` as a candidate: the object binds the conversion function's
   `this` and is then converted by it; the arguments meet the function type's parameters. */
bool surrogate_candidate(symbol_entry* conversion, const operand* object, const std::vector<const operand*>& arguments,
                         call_candidate* result) {
  if (!arguments_fit_parameters(called_function_type(conversion)->routine.supplement, arguments.size())) return false;
  call_candidate binding;
  if (!viable_call_candidate(conversion, object, {}, &binding)) return false;
  argument_match converted = binding.matches.front();
  converted.level = aml_user_defined;
  converted.converter = conversion;
  converted.second_level = aml_exact;
  result->symbol = binding.symbol;
  result->matches = {converted};
  return match_call_arguments(called_function_type(conversion)->routine.supplement, arguments, true,
                              &result->matches);
}

void report_class_call_failure(int32_t message, const operand* callee, symbol_entry* call_operator,
                               const std::vector<call_candidate>& listed,
                               const std::vector<const operand*>& arguments) {
  if (!note_expr_error()) return;
  if (message == ec_ambiguous_overloaded_function)
    open_diag_group_error_with_symbol_at(message, &callee->start_position, call_operator);
  else if (message == ec_ambiguous_class_call)
    open_diag_group_error_with_type_at(message, &callee->start_position, callee->type);
  else
    open_diag_group_error_at(message, &callee->start_position);
  for (const call_candidate& each : listed)
    add_diag_group_note_with_symbol(is_surrogate(each) ? surrogate_note : candidate_note, each.symbol);
  add_argument_types_note(arguments);
  close_diag_group();
}

}  // namespace

symbol_entry* find_call_operator(type_entry* class_type, const source_position& position) {
  id_locator locator;
  // Only the allocation operators exist per memory.
  make_operator_function_locator(opk_call, 255, &locator, position);
  return lookup_in_class(&locator, class_type, 0);
}

bool class_call_needs_arguments(const operand* callee) {
  type_entry* class_type = f_skip_typerefs(callee->type);
  if (type_is_incomplete(class_type)) return false;
  size_t surrogates = surrogate_conversions(callee).size();
  return surrogates > 1 || (surrogates == 1 && find_call_operator(class_type, callee->start_position));
}

bool choose_class_call(const operand* callee, operand_list* arguments, class_call_choice* choice) {
  std::vector<const operand*> written;
  for (operand_node* node = arguments->head; node; node = node->next) {
    if (node->value.kind == opk_error) return false;
    written.push_back(&node->value);
  }
  std::vector<call_candidate> viable;
  symbol_entry* call_operator = find_call_operator(f_skip_typerefs(callee->type), callee->start_position);
  if (call_operator) {
    for (symbol_entry* member : routines_of_overload_set(call_operator)) {
      call_candidate each;
      if (viable_call_candidate(member, callee, written, &each)) viable.push_back(each);
    }
  }
  for (symbol_entry* conversion : surrogate_conversions(callee)) {
    call_candidate each;
    if (surrogate_candidate(conversion, callee, written, &each)) viable.push_back(each);
  }
  if (viable.empty()) {
    report_class_call_failure(ec_bad_call_of_class_object, callee, call_operator, {}, written);
    return false;
  }
  std::vector<call_candidate> rivals;
  int32_t best = best_call_candidate(viable, written.size(), &rivals);
  if (best < 0) {
    bool surrogates = false;
    for (const call_candidate& rival : rivals) surrogates |= is_surrogate(rival);
    report_class_call_failure(surrogates ? ec_ambiguous_class_call : ec_ambiguous_overloaded_function, callee,
                              call_operator, rivals, written);
    return false;
  }
  (is_surrogate(viable[best]) ? choice->conversion : choice->call_operator) = viable[best].symbol;
  return true;
}
