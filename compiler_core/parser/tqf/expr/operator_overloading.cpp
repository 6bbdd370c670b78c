/* Operator overloading: an operator with an operand of class or enumeration type may call an
   operator function (a member of the first operand's class, or a non-member found from here or
   by argument-dependent lookup for the operands); the best one for the operands is called in
   place of the built-in operator. The built-in operators of the operator's patterns are
   candidates ranked with the operator functions: enumerations meet them as they are, class
   operands through their conversion functions, whose results are the operands when one wins.
   Operands of other types meet only the built-in operator. */
#include "compiler_core/parser/tqf/expr/operator_overloading.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/error/fill_in_texts.h"
#include "compiler_core/parser/tqf/error/pending_services.h"
#include "compiler_core/parser/tqf/expr/argument_dependent_calls.h"
#include "compiler_core/parser/tqf/expr/builtin_operator_candidates.h"
#include "compiler_core/parser/tqf/expr/conversion_functions.h"
#include "compiler_core/parser/tqf/expr/operator_scanners.h"
#include "compiler_core/parser/tqf/expr/overload_candidates.h"
#include "compiler_core/parser/tqf/exprutil/expr_stack.h"
#include "compiler_core/parser/tqf/exprutil/operand_checks.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/il_alloc/il_entries.h"
#include "compiler_core/parser/tqf/il_to_str/il_to_str.h"
#include "compiler_core/parser/tqf/lexical/generalized_identifiers.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/lookup/argument_dependent_lookup.h"
#include "compiler_core/parser/tqf/lookup/name_lookup.h"
#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"
#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_queries.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

/* "operand types are: %s" */
constexpr int32_t operand_types_note = 740;
/* The memory only the names of new and delete carry; no operator asked about here has one. */
constexpr uint8_t memory_of_other_operators = 255;

bool in_template_context() { return template_decl_scope_depth != -1 || instantiation_scope_depth != -1; }

bool operand_is_erroneous(const operand* value) { return value->kind == opk_error || type_is_error(value->type); }

bool operand_has_class_type(const operand* value) { return is_class_kind(f_skip_typerefs(value->type)->kind); }

bool class_converts(const operand* value) {
  return operand_has_class_type(value) && class_declares_conversion_functions(value->type);
}

/* The operands as the operator lays them out, for the note of message 349. */
std::string operand_types_text(uint8_t opname, bool unary, const operand* first, const operand* second) {
  std::string text;
  output_control_block control;
  init_diag_text_control(&control, &text);
  const char* spelling = operator_spelling(opname);
  if (unary || !second) {
    text += spelling;
    text += ' ';
    form_type(first->type, &control);
    return text;
  }
  form_type(first->type, &control);
  if (opname == opk_subscript) {
    text += " [ ";
    form_type(second->type, &control);
    text += " ]";
    return text;
  }
  text += ' ';
  text += spelling;
  /* A postfix increment's second operand is only the mark of the postfix form. */
  if (opname == opname_kind_for_token(tok_plus_plus) || opname == opname_kind_for_token(tok_minus_minus)) return text;
  text += ' ';
  form_type(second->type, &control);
  return text;
}

/* The routines of whatever the lookup found, when it found routines. */
void add_routines(symbol_entry* found, bool members, std::vector<symbol_entry*>* routines) {
  if (!found) return;
  for (symbol_entry* candidate : routines_of_overload_set(found)) {
    symbol_entry* routine = unwrapped_symbol(candidate);
    bool member = routine->kind == sk_member_function;
    bool template_kind = routine->kind == sk_function_template;
    if (!(member || template_kind || routine->kind == sk_routine) || (member != members && !template_kind)) continue;
    auto same_routine = [routine](symbol_entry* listed) { return unwrapped_symbol(listed) == routine; };
    if (std::none_of(routines->begin(), routines->end(), same_routine)) routines->push_back(candidate);
  }
}

/* The non-member operator functions: those visible from here, and those argument-dependent
   lookup finds for the operands. */
std::vector<symbol_entry*> nonmember_operator_functions(uint8_t opname, const operand* first, const operand* second,
                                                        const source_position& position) {
  std::vector<symbol_entry*> routines;
  id_locator locator;
  make_operator_function_locator(opname, memory_of_other_operators, &locator, position);
  symbol_entry* visible = lookup_locator_in_scopes(&locator, lo_skip_class_scopes);
  std::vector<type_entry*> types;
  for (const operand* value : {first, second})
    if (value) collect_associated_types(value->type, &types);
  define_associated_instances(types);
  for (symbol_entry* found : collect_adl_candidates(visible, locator, &types)) add_routines(found, false, &routines);
  return routines;
}

std::vector<symbol_entry*> member_operator_functions(uint8_t opname, const operand* first,
                                                     const source_position& position) {
  std::vector<symbol_entry*> routines;
  if (!operand_has_class_type(first)) return routines;
  id_locator locator;
  make_operator_function_locator(opname, memory_of_other_operators, &locator, position);
  add_routines(lookup_in_class(&locator, f_skip_typerefs(first->type), 0), true, &routines);
  return routines;
}

void report_ambiguous_operator(uint8_t opname, const std::vector<call_candidate>& rivals,
                               const source_position& position) {
  if (!note_expr_error()) return;
  open_diag_group_error_with_string_at(ec_ambiguous_operator_function, &position, operator_spelling(opname));
  for (const call_candidate& each : rivals) {
    if (each.symbol) add_diag_group_note_with_symbol(candidate_note, each.symbol);
    // A built-in operator has no symbol: the note names it by the kinds of its operands.
    else if (each.builtin_codes)
      add_diag_group_note_with_string(422, builtin_candidate_text(opname, each.builtin_codes).c_str());
  }
  close_diag_group();
}

/* The class operands become the results of their conversion functions, for the built-in
   operator; one that several reach equally well is 418. */
void convert_operands_for_builtin(const call_candidate& builtin, bool lvalue_first, operand* first, operand* second) {
  operand* operands[] = {first, second};
  for (size_t i = 0; i < builtin.matches.size(); ++i) {
    operand* value = operands[i];
    if (!operand_has_class_type(value)) continue;
    if (builtin.matches[i].converter) call_conversion_function(value, builtin.matches[i].converter);
    else report_ambiguous_builtin_conversion(value, builtin_operand_kind_for_code(builtin.builtin_codes[i]),
                                             lvalue_first && i == 0);
  }
}

/* The operator functions declared for the operator, ranked against the operands. Answers
   whether the operation was handled (the call built, or an error reported). With
   `builtin_rivals` the built-in operators reached through the class operands' conversion
   functions are candidates too; operands of built-in types meet them whenever they may. */
bool call_best_operator_function(const operator_overloading_request& request, operand* first, operand* second,
                                 bool class_operand, bool builtin_rivals, const source_position& position,
                                 operand* result) {
  std::vector<const operand*> both = {first};
  std::vector<const operand*> others;
  if (second) {
    both.push_back(second);
    others.push_back(second);
  }
  std::vector<call_candidate> viable;
  call_candidate each;
  for (symbol_entry* routine : member_operator_functions(request.opname, first, position))
    if (viable_call_candidate(routine, first, others, &each)) viable.push_back(each);
  if (!request.member_only)
    for (symbol_entry* routine : nonmember_operator_functions(request.opname, first, second, position))
      if (viable_call_candidate(routine, nullptr, both, &each)) viable.push_back(each);
  // Operands of built-in types (an enumeration among them) meet the built-in operators as they
  // are, class operands through their conversion functions.
  if (builtin_rivals || (!class_operand && request.try_builtin))
    add_builtin_operator_candidates(request.opname, first, second, &viable);
  bool lvalue_first =
      operator_has_operand_pattern(request.opname, !second) && *operand_type_pattern_for_operator(request.opname, !second) == 'L';
  if (viable.size() == 1 && !viable.front().symbol) {
    convert_operands_for_builtin(viable.front(), lvalue_first, first, second);
    return false;
  }
  if (viable.empty()) {
    if (!class_operand || request.builtin_fallback) return false;
    report_no_matching_operator(request.opname, request.unary, first, second, position);
    make_error_operand(result);
    return true;
  }
  std::vector<call_candidate> rivals;
  int32_t best = best_call_candidate(viable, both.size(), &rivals);
  if (best < 0) {
    report_ambiguous_operator(request.opname, rivals, position);
    make_error_operand(result);
    return true;
  }
  symbol_entry* chosen = chosen_call_routine(viable[best], both);
  if (!chosen) {
    convert_operands_for_builtin(viable[best], lvalue_first, first, second);
    return false;
  }
  bool member = chosen->kind == sk_member_function;
  if (member) check_member_access(chosen, f_skip_typerefs(first->type), false, position);
  operand_list arguments = {nullptr, nullptr};
  if (!member) save_operand_in_list(first, false, false, &arguments);
  if (second) save_operand_in_list(second, false, false, &arguments);
  make_call_of_chosen_routine(chosen, member ? first : nullptr, &arguments, position, position, result);
  return true;
}

}  // namespace

bool operator_function_declared(uint8_t opname) {
  id_locator locator;
  make_operator_function_locator(opname, memory_of_other_operators, &locator, source_position{});
  const identifier_entry* name = locator.identifier;
  return name && (name->active || name->inactive || name->extern_and_using);
}

bool operand_may_overload(const operand* value) {
  if (operand_is_erroneous(value) || type_may_have_overloaded_operators(value->type)) return true;
  return in_template_context() && type_is_template_dependent(value->type);
}

bool check_for_operator_overloading(const operator_overloading_request& request, operand* first, operand* second,
                                    const source_position& position, operand* result) {
  if (in_template_context() &&
      (type_is_template_dependent(first->type) || (second && type_is_template_dependent(second->type))))
    not_built_yet("check_for_operator_overloading: dependent operator expressions");
  if (expr_stack && is_constant_context_kind(expr_stack->kind)) return false;
  bool declared = operator_function_declared(request.opname);
  if (operand_is_erroneous(first) || (second && operand_is_erroneous(second))) {
    bool handled = !request.builtin_fallback ||
                   (declared && (!request.member_only || operand_is_erroneous(first) || operand_has_class_type(first)));
    if (!handled) return false;
    make_error_operand(result);
    result->start_position = position;
    result->end_position = position;
    return true;
  }
  bool class_operand = operand_has_class_type(first) || (second && operand_has_class_type(second));
  bool overloadable = class_operand || type_may_have_overloaded_operators(first->type) ||
                      (second && type_may_have_overloaded_operators(second->type));
  if (!overloadable) return false;
  /* The candidates are the operator functions of this kind and, through the conversion
     functions of class operands, the built-in operators. */
  bool converts = class_converts(first) || (second && class_converts(second));
  // The built-in comma takes class operands as they are.
  bool comma = request.opname == opname_kind_for_token(tok_comma);
  bool builtin_rivals = class_operand && request.try_builtin && converts && !comma;
  if (declared || builtin_rivals) {
    if (!call_best_operator_function(request, first, second, class_operand, builtin_rivals, position, result))
      return false;
    result->start_position = position;
    result->end_position = position;
    return true;
  }
  /* Without any, operands of built-in types meet the built-in operator as they are, and a
     class operand matches nothing. */
  if (!class_operand || request.builtin_fallback) return false;
  report_no_matching_operator(request.opname, request.unary, first, second, position);
  make_error_operand(result);
  result->start_position = position;
  result->end_position = position;
  return true;
}

bool binary_operator_overloaded(uint16_t token, operand* left, operand* right, const source_position& position,
                                operand* result) {
  if (!cplusplus_mode() || !(operand_may_overload(left) || operand_may_overload(right))) return false;
  operator_overloading_request request = {opname_kind_for_token(token), false, false, true, true};
  return check_for_operator_overloading(request, left, right, position, result);
}

void report_no_matching_operator(uint8_t opname, bool unary, const operand* first, const operand* second,
                                 const source_position& position) {
  if (!note_expr_error()) return;
  open_diag_group_error_with_string_at(ec_no_matching_operator_function, &position, operator_spelling(opname));
  add_diag_group_note_with_string(operand_types_note,
                                  operand_types_text(opname, unary, first, second).c_str());
  close_diag_group();
}
