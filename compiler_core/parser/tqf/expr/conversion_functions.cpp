/* A conversion function yields its declared result, read through a reference it returns; that
   result must be the target (or a class derived from a class target), or convert to a
   non-class target by a standard conversion. Candidates are compared by how the operand binds
   their object; between equals, the better standard conversion of the result wins. */
#include "compiler_core/parser/tqf/expr/conversion_functions.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/expr/class_conversions.h"
#include "compiler_core/parser/tqf/expr/constructor_calls.h"
#include "compiler_core/parser/tqf/expr/operator_scanners.h"
#include "compiler_core/parser/tqf/expr/overload_candidates.h"
#include "compiler_core/parser/tqf/exprutil/base_conversions.h"
#include "compiler_core/parser/tqf/exprutil/expr_stack.h"
#include "compiler_core/parser/tqf/exprutil/operand_checks.h"
#include "compiler_core/parser/tqf/fe_settings/front_end_settings.h"
#include "compiler_core/parser/tqf/il/qualifiers.h"
#include "compiler_core/parser/tqf/il/type_constructors.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/il_alloc/il_entries.h"
#include "compiler_core/parser/tqf/lexical/lexical_settings.h"
#include "compiler_core/parser/tqf/symbol_refs/symbol_refs.h"
#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"
#include "compiler_core/parser/tqf/templates/call_deduction.h"
#include "compiler_core/parser/tqf/templates/function_templates.h"
#include "compiler_core/parser/tqf/types/class_derivation.h"
#include "compiler_core/parser/tqf/types/type_identity.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_promotions.h"

#include <algorithm>

namespace {

/* The conversion functions of the class and of its bases, but those to a type that a more
   derived class converts to (`hidden`, their names); a virtual base is reached once. */
void collect_conversion_functions(type_entry* class_type, std::vector<const identifier_entry*> hidden,
                                  std::vector<symbol_entry*>* found) {
  class_supplement* supplement = f_skip_typerefs(class_type)->class_type.supplement;
  if (!supplement) return;
  size_t inherited_hidden = hidden.size();
  for (routine_entry* routine = supplement->scope ? supplement->scope->routines : nullptr; routine;
       routine = routine->next) {
    if (routine->special_kind != rsk_conversion || !routine->header.symbol) continue;
    if (!conversion_function_is_usable(routine->type)) continue;
    symbol_entry* symbol = routine->header.symbol;
    auto names_end = hidden.begin() + std::ptrdiff_t(inherited_hidden);
    bool is_hidden = std::find(hidden.begin(), names_end, symbol->identifier) != names_end;
    if (!is_hidden && std::find(found->begin(), found->end(), symbol) == found->end()) found->push_back(symbol);
    hidden.push_back(symbol->identifier);
  }
  for (base_class_entry* base = supplement->base_classes; base; base = base->next)
    if (base->base_flags & bcf_direct) collect_conversion_functions(base->base_class_type, hidden, found);
}

/* The conversion function templates of the class and of its bases, the class's own first; a
   virtual base is reached once. */
void collect_conversion_templates(type_entry* class_type, std::vector<symbol_entry*>* found) {
  class_supplement* supplement = f_skip_typerefs(class_type)->class_type.supplement;
  if (!supplement) return;
  for (symbol_entry* templ : class_conversion_templates(class_type))
    if (std::find(found->begin(), found->end(), templ) == found->end()) found->push_back(templ);
  for (base_class_entry* base = supplement->base_classes; base; base = base->next)
    if (base->base_flags & bcf_direct) collect_conversion_templates(base->base_class_type, found);
}

/* How the function's result, `result_type` as declared, reaches `target`; level 6 when it does
   not. */
argument_match result_match(type_entry* result_type, type_entry* target, uint8_t request) {
  constexpr argument_match no_match = {aml_no_match, false, false};
  bool lvalue = is_reference_type(result_type);
  type_entry* value = lvalue ? type_pointed_to(result_type) : result_type;
  if (request & cfr_reference_binding) {
    if (!lvalue) return no_match;
    if (cv_qualifiers_of(value) & ~cv_qualifiers_of(target)) return no_match;
    bool adds = cv_qualifiers_of(value) != cv_qualifiers_of(target);
    if (same_unqualified_type(value, target)) return {aml_exact, false, adds};
    if (class_derives_from(value, target)) return {aml_conversion, false, adds, f_skip_typerefs(target)};
    return no_match;
  }
  if (type_is_class(target)) {
    // No object of a class still incomplete can be returned.
    if (type_is_incomplete(f_skip_typerefs(value))) return no_match;
    if (same_unqualified_type(value, target)) return {aml_exact, false, false};
    if (class_derives_from(value, target)) return {aml_conversion, false, false, f_skip_typerefs(target)};
    return no_match;
  }
  if (type_is_class(value)) return no_match;
  if ((request & cfr_integral_result) && !type_is_integral(value) && !type_is_enum(value)) return no_match;
  if (type_is_array(value)) value = array_to_pointer_type(value);
  else if (type_is_routine(value)) value = make_pointer_type(value, false, false);
  return match_standard_conversion(rvalue_type(value), rvalue_type(target));
}

/* How the operand binds the function's implicit object; false when it cannot. A base's
   conversion function counts as a member of the operand's class: reaching the base is no
   conversion that ranks it below the class's own. */
bool object_match(symbol_entry* function, const operand* source, argument_match* match,
                  const written_template_args* template_args = nullptr) {
  call_candidate candidate;
  if (!viable_call_candidate(function, source, {}, &candidate, nullptr, true, template_args)) return false;
  *match = candidate.matches.front();
  if (match->level == aml_conversion && match->base) {
    match->level = aml_exact;
    match->base = nullptr;
  }
  return true;
}

struct conversion_candidate {
  symbol_entry* function; /* null for a template's instance until it is chosen */
  argument_match object;
  argument_match second;
  symbol_entry* templ = nullptr; /* whose instance the function is */
  template_arg_entry* deduced = nullptr;
  type_entry* instance_type = nullptr;
};

/* The candidate's function: a template's instance is made when it is wanted (chosen, or named
   as a rival), and once per argument list. */
symbol_entry* candidate_function(conversion_candidate& candidate) {
  if (!candidate.function) {
    candidate.function = function_template_instance(candidate.templ, candidate.deduced, candidate.instance_type);
    candidate.deduced = nullptr;
  }
  return candidate.function;
}

int compare_conversion_candidates(const conversion_candidate& a, const conversion_candidate& b) {
  if (int order = compare_argument_matches(a.object, b.object)) return order;
  if (int order = compare_argument_matches(a.second, b.second)) return order;
  // Matched alike, a conversion function beats a template's instance, and of two templates
  // the more specialized one wins.
  if (a.templ && b.templ) return compare_conversion_templates(a.templ, b.templ);
  if (!a.templ == !b.templ) return 0;
  return a.templ ? -1 : 1;
}

int compare_objects(const conversion_candidate& a, const conversion_candidate& b) {
  return compare_argument_matches(a.object, b.object);
}

/* The candidate better than every other by `compare`; null when there is none, or when several
   are best (`rivals` gets them then, the one that looked best first). */
conversion_candidate* best_candidate(std::vector<conversion_candidate>& viable,
                                     int (*compare)(const conversion_candidate&, const conversion_candidate&),
                                     std::vector<symbol_entry*>* rivals) {
  rivals->clear();
  if (viable.empty()) return nullptr;
  std::vector<size_t> tied;
  const size_t best = best_of_two_passes(viable, compare, &tied);
  if (tied.empty()) return &viable[best];
  rivals->push_back(candidate_function(viable[best]));
  for (size_t i : tied) rivals->push_back(candidate_function(viable[i]));
  return nullptr;
}

void report_ambiguous_conversion_function(operand* value, type_entry* target,
                                          const std::vector<symbol_entry*>& rivals) {
  if (note_expr_error()) {
    open_diag_group_error_with_types_at(ec_ambiguous_conversion_function, &value->start_position, value->type, target);
    for (symbol_entry* each : rivals) add_diag_group_note_with_symbol(candidate_note, each);
    close_diag_group();
  }
  operand_to_error(value);
}

}  // namespace

bool conversion_function_is_usable(type_entry* routine_type) {
  routine_supplement* supplement = f_skip_typerefs(routine_type)->routine.supplement;
  type_entry* own_class = supplement ? supplement->member_class_type : nullptr;
  if (!own_class) return true;
  type_entry* target = f_skip_typerefs(f_skip_typerefs(routine_type)->routine.return_type);
  if (is_reference_type(target)) target = f_skip_typerefs(type_pointed_to(target));
  if (type_is_void(target)) return false;
  if (!type_is_class(target)) return true;
  if (same_unqualified_type(target, own_class)) return false;
  bool cfront = lexical_settings.cfront_2_1 || front_end_settings.cfront_3_0;
  return cfront || !class_derives_from(own_class, target);
}

std::vector<symbol_entry*> class_conversion_functions(type_entry* class_type) {
  std::vector<symbol_entry*> found;
  if (type_is_class(class_type)) collect_conversion_functions(class_type, {}, &found);
  return found;
}

conversion_function_choice choose_conversion_function(const operand* source, type_entry* target, uint8_t request) {
  conversion_function_choice choice;
  if (!type_is_class(source->type) || type_is_error(target)) return choice;
  std::vector<conversion_candidate> viable;
  for (symbol_entry* function : class_conversion_functions(source->type)) {
    type_entry* routine_type = function->value.routine->type;
    argument_match second = result_match(f_skip_typerefs(routine_type)->routine.return_type, target, request);
    argument_match object;
    if (second.level != aml_no_match && object_match(function, source, &object))
      viable.push_back({function, object, second});
  }
  // A conversion function template's result is deduced from the target; the template is ranked
  // by its instance's type, with the deduced arguments written for the object's match.
  std::vector<symbol_entry*> templates;
  collect_conversion_templates(source->type, &templates);
  for (symbol_entry* templ : templates) {
    template_arg_entry* deduced = nullptr;
    type_entry* routine_type = conversion_template_instance_type(templ, target, &deduced);
    if (!routine_type) continue;
    argument_match second = result_match(f_skip_typerefs(routine_type)->routine.return_type, target, request);
    written_template_args written{deduced};
    argument_match object;
    if (second.level != aml_no_match && object_match(templ, source, &object, &written))
      viable.push_back({nullptr, object, second, templ, deduced, routine_type});
    else free_template_arg_list(deduced);
  }
  conversion_candidate* best = best_candidate(viable, compare_conversion_candidates, &choice.rivals);
  if (best) {
    choice.function = candidate_function(*best);
    choice.second = best->second;
    choice.object = best->object;
  }
  for (conversion_candidate& each : viable)
    if (each.deduced) free_template_arg_list(each.deduced);
  return choice;
}

int compare_function_with_constructor(const conversion_function_choice& choice,
                                      const argument_match& constructor_argument) {
  if (!choice.function) return 0;
  return compare_argument_matches(choice.object, constructor_argument);
}

argument_match conversion_function_argument_match(const operand* source, type_entry* target, uint8_t request) {
  conversion_function_choice choice = choose_conversion_function(source, target, request);
  if (!choice.function && choice.rivals.empty()) return {aml_no_match, false, false};
  // The second conversion's marks break a tie with another conversion through the same
  // function (a pointer result to void * beats the same result to bool).
  argument_match match = choice.second;
  match.level = aml_user_defined;
  match.converter = choice.function;
  match.second_level = choice.second.level;
  return match;
}

namespace {

/* False when nothing was chosen. */
bool apply_choice(operand* value, type_entry* target, const conversion_function_choice& choice) {
  if (!choice.rivals.empty()) {
    report_ambiguous_conversion_function(value, target, choice.rivals);
    return true;
  }
  if (!choice.function) return false;
  call_conversion_function(value, choice.function);
  return true;
}

}  // namespace

bool apply_conversion_function(operand* value, type_entry* target, const source_position& position,
                               uint8_t request) {
  (void)position;
  return apply_choice(value, target, choose_conversion_function(value, target, request));
}

void call_conversion_function(operand* value, symbol_entry* function) {
  // Called without being named, the function is still checked for access (330).
  type_entry* object_class = f_skip_typerefs(value->type);
  reference_special_member(function, value->start_position, object_class, nullptr, true, true, true, nullptr);
  operand object = *value;
  operand_list no_arguments = {nullptr, nullptr};
  source_position start = value->start_position;
  source_position end = value->end_position;
  make_call_of_chosen_routine(function, &object, &no_arguments, start, end, value);
}

namespace {

/* Whether a conversion function's declared result gives a built-in operator an operand of the
   kind. */
bool result_fits(type_entry* declared, builtin_operand_kind kind, bool changed) {
  bool reference = is_reference_type(declared);
  type_entry* result = reference ? type_pointed_to(declared) : declared;
  if (type_is_class(result) || type_is_void(result)) return false;
  if (changed && (!reference || type_is_rvalue_reference(declared) || (cv_qualifiers_of(result) & tq_const)))
    return false;
  bool integral = type_is_integral(result) || type_is_enum(result);
  bool arithmetic = integral || type_is_arithmetic(result);
  bool pointer = is_pointer_type(result) || type_is_array(result);
  bool function = type_is_routine(result) || (is_pointer_type(result) && type_is_routine(type_pointed_to(result)));
  switch (kind) {
    case bok_scalar: return true;
    case bok_arithmetic: return arithmetic;
    case bok_integral: return integral;
    case bok_enumeration: return type_is_enum(result);
    case bok_pointer: return pointer;
    case bok_object_pointer: return pointer && !function;
    case bok_member_pointer: return type_is_ptr_to_member(result);
    case bok_function: return function;
  }
  return false;
}

/* The best of the conversion functions whose declared results fit the kind, by the object they
   are called for; null when there is none, or several (`rivals` gets those). */
symbol_entry* best_conversion_function_by_object(const operand* value, builtin_operand_kind kind, bool changed,
                                                 std::vector<symbol_entry*>* rivals) {
  std::vector<conversion_candidate> viable;
  argument_match object;
  for (symbol_entry* function : class_conversion_functions(value->type))
    if (result_fits(f_skip_typerefs(function->value.routine->type)->routine.return_type, kind, changed) &&
        object_match(function, value, &object))
      viable.push_back({function, object, {}});
  conversion_candidate* best = best_candidate(viable, compare_objects, rivals);
  return best ? best->function : nullptr;
}

}  // namespace

symbol_entry* builtin_operand_conversion_function(const operand* value, builtin_operand_kind kind, bool* several,
                                                  bool changed) {
  std::vector<symbol_entry*> rivals;
  symbol_entry* function = best_conversion_function_by_object(value, kind, changed, &rivals);
  *several = !rivals.empty();
  return function;
}

std::vector<symbol_entry*> best_builtin_operand_conversion_functions(const operand* value, builtin_operand_kind kind,
                                                                     bool changed) {
  std::vector<symbol_entry*> rivals;
  if (symbol_entry* function = best_conversion_function_by_object(value, kind, changed, &rivals)) return {function};
  return rivals;
}

void report_ambiguous_builtin_conversion(operand* value, builtin_operand_kind kind, bool changed) {
  std::vector<symbol_entry*> rivals;
  best_conversion_function_by_object(value, kind, changed, &rivals);
  // Ranked against a type the operands proposed, the functions of the kind may tie where their
  // objects alone do not: all of them are listed then.
  if (rivals.empty())
    for (symbol_entry* function : class_conversion_functions(value->type))
      if (result_fits(f_skip_typerefs(function->value.routine->type)->routine.return_type, kind, changed))
        rivals.push_back(function);
  if (note_expr_error()) {
    open_diag_group_error_with_type_at(ec_ambiguous_conversion_to_builtin, &value->start_position, value->type);
    for (symbol_entry* each : rivals) add_diag_group_note_with_symbol(candidate_note, each);
    close_diag_group();
  }
  operand_to_error(value);
}

bool convert_selector_by_conversion_function(operand* value) {
  bool several = false;
  symbol_entry* function = builtin_operand_conversion_function(value, bok_integral, &several);
  if (several) {
    report_ambiguous_builtin_conversion(value, bok_integral);
    return true;
  }
  if (!function) return false;
  call_conversion_function(value, function);
  return true;
}

bool convert_to_class_by_conversion_function(operand* value, type_entry* class_type, const source_position& position) {
  if (!type_is_class(value->type) || same_unqualified_type(value->type, class_type)) return false;
  conversion_function_choice choice = choose_conversion_function(value, class_type);
  if (!choice.function && choice.rivals.empty()) return false;
  bool ambiguous = false;
  argument_match constructor_argument = {};
  if (find_converting_constructor(value, class_type, &ambiguous, false, nullptr, &constructor_argument) || ambiguous) {
    int order = ambiguous ? 0 : compare_function_with_constructor(choice, constructor_argument);
    // The constructor binds the source better: the caller constructs the object.
    if (order < 0) return false;
    if (order == 0) {
      report_ambiguous_conversion(value, class_type);
      return true;
    }
  }
  (void)position;
  apply_choice(value, class_type, choice);
  if (value->kind != opk_error && !same_unqualified_type(value->type, class_type))
    convert_operand_to_base_class(value, class_type);
  return true;
}

void conversion_functions_one_time_init() {
  convert_by_class_conversion_function = [](operand* value, type_entry* target) {
    return apply_conversion_function(value, target, value->start_position);
  };
}
