/* Overload resolution of calls whose arguments and parameters have built-in types: each
   viable routine gets a match level per argument (0 exact, including the lvalue, array and
   qualification adjustments; 1 promotion; 2 conversion; 4 passed to the ellipsis), and the
   routine no worse for every argument and better for one is chosen. A reference binds an
   lvalue of its type exactly, and a reference to const any convertible value through a
   temporary. Between two matches of one level, a conversion of a pointer to bool is the worse,
   and so is a binding or pointer conversion that adds qualifiers. */
#include "compiler_core/parser/tqf/expr/overloaded_calls.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/error/fill_in_texts.h"
#include "compiler_core/parser/tqf/exprutil/expr_stack.h"
#include "compiler_core/parser/tqf/exprutil/operation_operands.h"
#include "compiler_core/parser/tqf/il/qualifiers.h"
#include "compiler_core/parser/tqf/il/type_constructors.h"
#include "compiler_core/parser/tqf/il_alloc/il_entries.h"
#include "compiler_core/parser/tqf/il_to_str/il_to_str.h"
#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"
#include "compiler_core/parser/tqf/types/conversion_checks.h"
#include "compiler_core/parser/tqf/types/type_identity.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_promotions.h"

#include <string>
#include <vector>

namespace {

enum match_level : uint8_t {
  aml_exact = 0,
  aml_promotion = 1,
  aml_conversion = 2,
  aml_ellipsis = 4,
  aml_no_match = 6,
};

struct argument_match {
  uint8_t level;
  bool to_bool;
  /* A pointer or reference to a more qualified type than the argument's. */
  bool adds_qualification;
};

struct candidate {
  symbol_entry* symbol;
  std::vector<argument_match> matches;
};

/* The type an argument reaches a non-reference parameter with: arrays and functions decay,
   lvalues lose their qualifiers. */
type_entry* argument_value_type(const operand* argument) {
  type_entry* type = argument->type;
  if (type_is_array(type)) return array_to_pointer_type(type);
  if (type_is_routine(type)) return make_pointer_type(type, false, false);
  return rvalue_type(type);
}

/* The constant node a null pointer constant is judged by, or null. */
expr_node* constant_node_of(const operand* argument) {
  if (argument->kind == opk_expression) return argument->value.expr;
  if (argument->kind != opk_constant) return nullptr;
  operand copy = *argument;
  return extract_node_from_operand(&copy);
}

uint32_t cv_of(type_entry* type) { return cumulative_type_qualifiers(type, false).qualifiers & tq_cv; }

/* The match of the argument's value converted to `target` by a standard conversion. */
argument_match match_value(const operand* argument, type_entry* target) {
  type_entry* source = argument_value_type(argument);
  if (type_is_error(source) || type_is_error(target)) return {aml_conversion, false, false};
  if (source == target || f_identical_types(source, target, 0) || types_are_compatible(source, target, 3))
    return {aml_exact, false, false};
  conversion_info info;
  clear_conversion_info(&info);
  expr_node* node = constant_node_of(argument);
  if (!standard_conversion_is_possible(source, node != nullptr, false, node, target, false, false, ec_incompatible_param,
                                       &info))
    return {aml_no_match, false, false};
  /* A conversion the context would report as an error is no match. */
  if (info.diagnostic && !info.diagnostic_is_warning && info.diagnostic_severity >= ds_discretionary_error)
    return {aml_no_match, false, false};
  if (info.promotion) return {aml_promotion, false, false};
  if (!info.changes_type) return {aml_exact, false, info.qualification_added != 0};
  return {aml_conversion, info.boolean_conversion != 0, false};
}

/* A reference to T binds an lvalue of T (or of a less qualified T) directly; a reference to
   const T also takes any value converting to T, through a temporary. */
argument_match match_reference(const operand* argument, type_entry* reference_type) {
  if (type_is_rvalue_reference(reference_type)) not_built_yet("determine_arg_match_level: rvalue references");
  type_entry* referred = type_pointed_to(reference_type);
  bool lvalue = argument->value_class == vc_lvalue || argument->value_class == vc_function;
  type_entry* unqualified = unqualified_type(referred);
  bool related = unqualified == unqualified_type(argument->type) ||
                 f_identical_types(unqualified, unqualified_type(argument->type), 0);
  if (lvalue && related && !(cv_of(argument->type) & ~cv_of(referred)))
    return {aml_exact, false, cv_of(argument->type) != cv_of(referred)};
  if (cv_of(referred) != tq_const) return {aml_no_match, false, false};
  return match_value(argument, unqualified);
}

argument_match match_argument(const operand* argument, type_entry* parameter_type) {
  if (argument->kind == opk_overload_set) not_built_yet("find_addr_of_overloaded_function_match");
  type_entry* target = is_reference_type(parameter_type) ? type_pointed_to(parameter_type) : parameter_type;
  if (type_is_class(argument->type) || type_is_class(target))
    not_built_yet("determine_arg_match_level: user-defined conversions");
  if (is_reference_type(parameter_type)) return match_reference(argument, parameter_type);
  return match_value(argument, rvalue_type(parameter_type));
}

/* The candidate for `symbol`, or false when the routine cannot take these arguments. */
bool viable_candidate(symbol_entry* symbol, const std::vector<const operand*>& arguments, candidate* result) {
  if (symbol->kind == sk_function_template) not_built_yet("function_template_call_argument_deduction");
  if (symbol->kind != sk_routine) not_built_yet("resolve_call_with_arguments: member functions");
  routine_supplement* supplement = f_skip_typerefs(symbol->value.routine->type)->routine.supplement;
  param_type_entry* parameter = supplement->param_types;
  result->symbol = symbol;
  result->matches.clear();
  for (const operand* argument : arguments) {
    argument_match match = {aml_ellipsis, false, false};
    if (parameter) {
      match = match_argument(argument, parameter->type);
      parameter = parameter->next;
    } else if (!(supplement->routine_flags & rf_ellipsis)) {
      return false;
    }
    if (match.level == aml_no_match) return false;
    result->matches.push_back(match);
  }
  return !parameter || parameter->default_arg;
}

int compare_matches(const argument_match& a, const argument_match& b) {
  if (a.level != b.level) return a.level < b.level ? 1 : -1;
  if (a.to_bool != b.to_bool) return a.to_bool ? -1 : 1;
  if (a.adds_qualification != b.adds_qualification) return a.adds_qualification ? -1 : 1;
  return 0;
}

/* +1 when `a` is the better candidate, -1 when `b` is, 0 when neither. */
int compare_candidates(const candidate& a, const candidate& b) {
  bool a_better = false, b_better = false;
  for (size_t i = 0; i < a.matches.size(); ++i) {
    int order = compare_matches(a.matches[i], b.matches[i]);
    a_better |= order > 0;
    b_better |= order < 0;
  }
  if (a_better == b_better) return 0;
  return a_better ? 1 : -1;
}

void add_argument_types_note(const std::vector<const operand*>& arguments) {
  if (arguments.empty()) return;
  std::string text;
  output_control_block control;
  init_diag_text_control(&control, &text);
  for (size_t i = 0; i < arguments.size(); ++i) {
    if (i) text += ", ";
    form_type(arguments[i]->type, &control);
  }
  add_diag_group_note_with_string(739, text.c_str());
}

void report_resolution_failure(int32_t message, symbol_entry* overload_set, const std::vector<candidate>& listed,
                               const std::vector<const operand*>& arguments, const source_position& position) {
  if (!note_expr_error()) return;
  open_diag_group_error_with_symbol_at(message, &position, overload_set);
  for (const candidate& each : listed) add_diag_group_note_with_symbol(421, each.symbol);
  add_argument_types_note(arguments);
  close_diag_group();
}

}  // namespace

symbol_entry* resolve_call_with_arguments(symbol_entry* overload_set, operand_list* arguments,
                                          const source_position& position) {
  std::vector<const operand*> written;
  for (operand_node* node = arguments->head; node; node = node->next) {
    if (node->value.kind == opk_error) return nullptr;
    written.push_back(&node->value);
  }
  std::vector<candidate> viable;
  for (symbol_entry* member = overload_set->value.first_overload; member; member = member->next) {
    candidate each;
    if (viable_candidate(unwrapped_symbol(member), written, &each)) viable.push_back(each);
  }
  if (viable.empty()) {
    report_resolution_failure(ec_no_matching_function, overload_set, {}, written, position);
    return nullptr;
  }
  size_t best = 0;
  for (size_t i = 1; i < viable.size(); ++i)
    if (compare_candidates(viable[i], viable[best]) > 0) best = i;
  std::vector<candidate> rivals;
  for (size_t i = 0; i < viable.size(); ++i)
    if (i != best && compare_candidates(viable[best], viable[i]) <= 0) rivals.push_back(viable[i]);
  if (rivals.empty()) return viable[best].symbol;
  rivals.insert(rivals.begin(), viable[best]);
  report_resolution_failure(ec_ambiguous_overloaded_function, overload_set, rivals, written, position);
  return nullptr;
}
