/* The match levels of arguments and the comparison of candidates for overloaded calls and
   operator functions. A reference binds an lvalue of its type exactly, and a reference to const
   any convertible value through a temporary. Between two matches of one level, a conversion of
   a pointer to bool is the worse; a conversion to a base class beats one that reaches none
   (a pointer to void), and of two to bases the one to the more derived base wins; a binding or
   pointer conversion that adds qualifiers loses against one that adds none, and against one
   that adds fewer to the same type; and a binding of an object to a reference (or an object
   parameter) in another memory than the object's is the worse. */
#include "compiler_core/parser/tqf/expr/overload_candidates.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/error/error.h"
#include "compiler_core/parser/tqf/error/fill_in_texts.h"
#include "compiler_core/parser/tqf/expr/class_conversions.h"
#include "compiler_core/parser/tqf/expr/conversion_functions.h"
#include "compiler_core/parser/tqf/expr/overloaded_function_addresses.h"
#include "compiler_core/parser/tqf/exprutil/operand_checks.h"
#include "compiler_core/parser/tqf/exprutil/operand_makers.h"
#include "compiler_core/parser/tqf/folding/builtin_queries.h"
#include "compiler_core/parser/tqf/exprutil/operation_operands.h"
#include "compiler_core/parser/tqf/il/qualifiers.h"
#include "compiler_core/parser/tqf/il/type_constructors.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/il_alloc/il_entries.h"
#include "compiler_core/parser/tqf/il_to_str/il_to_str.h"
#include "compiler_core/parser/tqf/symbol_tbl/access.h"
#include "compiler_core/parser/tqf/symbol_tbl/special_members.h"
#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"
#include "compiler_core/parser/tqf/templates/call_deduction.h"
#include "compiler_core/parser/tqf/templates/function_templates.h"
#include "compiler_core/parser/tqf/types/class_derivation.h"
#include "compiler_core/parser/tqf/types/conversion_checks.h"
#include "compiler_core/parser/tqf/types/type_identity.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_promotions.h"
#include "compiler_core/parser/tqf/types/type_queries.h"

#include <string>

namespace {

constexpr argument_match no_match = {aml_no_match, false, false};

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

/* The match reaches `type` through a pointer or reference. */
void refer_to(argument_match* match, type_entry* type) {
  match->referred = f_skip_typerefs(unqualified_type(type));
  match->referred_cv = cv_qualifiers_of(type);
}
argument_match refers_to(argument_match match, type_entry* type) {
  refer_to(&match, type);
  return match;
}

argument_match match_converted_value(type_entry* source, type_entry* target, expr_node* node, bool string_literal) {
  if (type_is_error(source) || type_is_error(target)) return {aml_conversion, false, false};
  if (source == target || f_identical_types(source, target, 0) || types_are_compatible(source, target, 3))
    return {aml_exact, false, false};
  conversion_info info;
  clear_conversion_info(&info);
  if (!standard_conversion_is_possible(source, node != nullptr, string_literal, node, target, false, false,
                                       ec_incompatible_param, &info))
    return no_match;
  /* A conversion the context would report as an error is no match. */
  if (info.diagnostic && !info.diagnostic_is_warning && info.diagnostic_severity >= ds_discretionary_error)
    return no_match;
  // Between pointers the promotion mark stands for a change of qualifiers alone.
  uint8_t level = info.promotion ? aml_promotion : info.changes_type ? aml_conversion : aml_exact;
  argument_match match = {level, info.boolean_conversion != 0, level != aml_conversion && info.qualification_added};
  if (is_pointer_type(source) && is_pointer_type(target)) {
    type_entry* pointed_to = type_pointed_to(target);
    refer_to(&match, pointed_to);
    if (info.base_class && type_is_class(pointed_to)) match.base = match.referred;
  }
  return match;
}

/* The match of the argument's value converted to `target` by a standard conversion. */
argument_match match_value(const operand* argument, type_entry* target) {
  return match_converted_value(argument_value_type(argument), target, constant_node_of(argument),
                               argument->source_flags & src_string_literal);
}

/* A class argument reaches a type that no constructor makes through a conversion function. */
argument_match match_by_conversion_function(const operand* argument, type_entry* target, bool user_conversions,
                                            uint8_t request = 0) {
  if (!user_conversions || !type_is_class(argument->type)) return no_match;
  return conversion_function_argument_match(argument, target, request);
}

/* A class parameter takes an object of its own class as it is (copied), one of a class derived
   from it as its base subobject, and any other value a converting constructor takes. */
argument_match match_class_value(const operand* argument, type_entry* target, bool user_conversions) {
  if (type_is_class(argument->type) && type_is_class(target) && same_unqualified_type(argument->type, target))
    return {aml_exact, false, false};
  if (class_derives_from(argument->type, target)) return {aml_conversion, false, false, f_skip_typerefs(target)};
  if (!user_conversions) return no_match;
  argument_match by_function = match_by_conversion_function(argument, target, user_conversions);
  bool ambiguous = false;
  argument_match constructor_argument = {};
  bool by_constructor = type_is_class(target) && (find_converting_constructor(argument, target, &ambiguous, false,
                                                                              nullptr, &constructor_argument) ||
                                                  ambiguous);
  constexpr argument_match user_defined = {aml_user_defined, false, false};
  if (by_constructor && by_function.level == aml_user_defined) {
    // The one that takes the source better converts it; equally good ones make it ambiguous.
    int order = ambiguous ? 0 : compare_function_with_constructor(choose_conversion_function(argument, target),
                                                                  constructor_argument);
    return order > 0 ? by_function : user_defined;
  }
  if (by_function.level == aml_user_defined) return by_function;
  return by_constructor ? user_defined : no_match;
}

qualifier_set qualifiers_of_type(type_entry* type) { return cumulative_type_qualifiers(type, false); }

/* A match that binds an object so qualified to a parameter in another memory (no memory
   written on either is the default data memory on both). */
argument_match in_memory(argument_match match, qualifier_set argument, qualifier_set parameter) {
  bool written = (argument.qualifiers | parameter.qualifiers) & tq_memory;
  match.memory_mismatch = written && memory_of_qualifiers(argument) != memory_of_qualifiers(parameter);
  return match;
}

/* A reference to T binds an lvalue of T (or of a less qualified T) directly, and one of a class
   derived from T as its base subobject; a reference to const T also takes any value converting
   to T, through a temporary, and a class rvalue of T itself. An rvalue reference takes the
   rvalues a reference to const would, and no lvalue. */
argument_match bind_reference(const operand* argument, type_entry* reference_type, bool user_conversions) {
  type_entry* referred = type_pointed_to(reference_type);
  bool lvalue = argument->value_class == vc_lvalue || argument->value_class == vc_function;
  bool related = same_unqualified_type(referred, argument->type);
  bool derived = !related && class_derives_from(argument->type, referred);
  bool rvalue_reference = type_is_rvalue_reference(reference_type);
  bool takes_temporaries = rvalue_reference || cv_qualifiers_of(referred) == tq_const;
  bool adds_nothing_lost = !(cv_qualifiers_of(argument->type) & ~cv_qualifiers_of(referred));
  if (rvalue_reference) {
    // No lvalue binds it, unless a conversion function of its class makes the value.
    if (lvalue && (related || derived || !type_is_class(argument->type))) return no_match;
    if ((related || derived) && !adds_nothing_lost) return no_match;
  }
  bool adds_qualification = cv_qualifiers_of(argument->type) != cv_qualifiers_of(referred);
  qualifier_set argument_memory = qualifiers_of_type(argument->type), referred_memory = qualifiers_of_type(referred);
  if ((lvalue || takes_temporaries) && derived && adds_nothing_lost)
    return refers_to(in_memory({aml_conversion, false, adds_qualification, f_skip_typerefs(referred)},
                               argument_memory, referred_memory),
                     referred);
  if (lvalue && related && adds_nothing_lost)
    return refers_to(in_memory({aml_exact, false, adds_qualification}, argument_memory, referred_memory), referred);
  if (!takes_temporaries) {
    // A conversion function may yield an lvalue of the referred type.
    if (related) return no_match;
    return match_by_conversion_function(argument, referred, user_conversions, cfr_reference_binding);
  }
  // A reference to const binds such an lvalue directly too; an rvalue reference never does.
  argument_match by_lvalue = related || rvalue_reference
                                 ? no_match
                                 : match_by_conversion_function(argument, referred, user_conversions, cfr_reference_binding);
  if (by_lvalue.level == aml_user_defined) return by_lvalue;
  if (type_is_class(referred) || type_is_class(argument->type)) {
    if (related) return refers_to({aml_exact, false, adds_qualification}, referred);
    return match_class_value(argument, unqualified_type(referred), user_conversions);
  }
  return match_value(argument, unqualified_type(referred));
}

argument_match match_reference(const operand* argument, type_entry* reference_type, bool user_conversions) {
  argument_match match = bind_reference(argument, reference_type, user_conversions);
  match.reference_kind = type_is_rvalue_reference(reference_type) ? rk_rvalue : rk_lvalue;
  return match;
}

/* The object a member function is called for binds its implicit object parameter, a
   reference to the member's class (`member_class`) with the function's qualifiers: an object of
   a class derived from the member's class as its base subobject. */
argument_match match_object(const operand* object, routine_supplement* supplement, type_entry* member_class) {
  type_entry* object_type = object->type;
  if (is_pointer_type(object_type)) object_type = type_pointed_to(object_type);
  uint32_t this_cv = supplement->this_qualifiers.qualifiers & tq_cv;
  if (cv_qualifiers_of(object_type) & ~this_cv) return no_match;
  bool adds_qualification = cv_qualifiers_of(object_type) != this_cv;
  qualifier_set object_memory = qualifiers_of_type(object_type), this_memory = supplement->this_qualifiers;
  argument_match match = no_match;
  if (same_unqualified_type(object_type, member_class))
    match = in_memory({aml_exact, false, adds_qualification}, object_memory, this_memory);
  else if (class_derives_from(object_type, member_class))
    match = in_memory({aml_conversion, false, adds_qualification, f_skip_typerefs(member_class)}, object_memory,
                      this_memory);
  else
    return no_match;
  match.referred = f_skip_typerefs(member_class);
  match.referred_cv = this_cv;
  return match;
}

/* A member a using-declaration brought into a class is called as a member of that class, for
   an object of it (a caller may have taken the object to the base it names already). */
type_entry* object_parameter_class(symbol_entry* member, const operand* object, routine_supplement* supplement) {
  bool using_declared = member->kind == sk_projection && (member->word2.flag_byte & projection_by_using_declaration);
  if (!using_declared) return supplement->member_class_type;
  auto* named_in = static_cast<type_entry*>(member->parent);
  type_entry* object_type = is_pointer_type(object->type) ? type_pointed_to(object->type) : object->type;
  bool of_that_class = same_unqualified_type(object_type, named_in) || class_derives_from(object_type, named_in);
  return of_that_class ? named_in : supplement->member_class_type;
}

/* A conversion to a base class beats one that reaches none; between two conversions of one
   class to different bases, the one to the more derived base is the better. */
int compare_base_conversions(const argument_match& a, const argument_match& b) {
  if (!a.base || !b.base) return a.base ? 1 : b.base ? -1 : 0;
  if (a.base == b.base) return 0;
  if (class_derives_from(a.base, b.base)) return 1;
  if (class_derives_from(b.base, a.base)) return -1;
  return 0;
}

/* Adding no qualifiers beats adding some; of two that add qualifiers to the same type, the one
   whose qualifiers there are a proper subset of the other's wins. */
int compare_added_qualifications(const argument_match& a, const argument_match& b) {
  if (a.adds_qualification != b.adds_qualification) return a.adds_qualification ? -1 : 1;
  if (!a.adds_qualification || !a.referred || !b.referred || a.referred_cv == b.referred_cv) return 0;
  if (a.referred != b.referred && !same_unqualified_type(a.referred, b.referred)) return 0;
  if (!(a.referred_cv & ~b.referred_cv)) return 1;
  if (!(b.referred_cv & ~a.referred_cv)) return -1;
  return 0;
}

}  // namespace

argument_match match_standard_conversion(type_entry* source, type_entry* target) {
  return match_converted_value(source, target, nullptr, false);
}

int compare_argument_matches(const argument_match& a, const argument_match& b) {
  if (a.unranked || b.unranked) return 0;
  if (a.level != b.level) return a.level < b.level ? 1 : -1;
  bool both_references = a.reference_kind != rk_none && b.reference_kind != rk_none;
  if (both_references && a.reference_kind != b.reference_kind) return a.reference_kind == rk_rvalue ? 1 : -1;
  if (a.level == aml_user_defined) {
    // Conversions by different functions (or constructors) are indistinguishable.
    if (!a.converter || a.converter != b.converter) return 0;
    if (a.second_level != b.second_level) return a.second_level < b.second_level ? 1 : -1;
  }
  if (a.to_bool != b.to_bool) return a.to_bool ? -1 : 1;
  if (int order = compare_base_conversions(a, b)) return order;
  if (int order = compare_added_qualifications(a, b)) return order;
  if (a.memory_mismatch != b.memory_mismatch) return a.memory_mismatch ? -1 : 1;
  return 0;
}

namespace {

bool is_template_candidate(const call_candidate& candidate) {
  return candidate.symbol && candidate.symbol->kind == sk_function_template;
}

/* +1 when `a` is the better candidate, -1 when `b` is, 0 when neither. Templates are ordered on
   the call's `argument_count` arguments: the matches of a member called for an object start
   with the object's. */
int compare_candidates(const call_candidate& a, const call_candidate& b, size_t argument_count) {
  bool a_better = false, b_better = false;
  for (size_t i = 0; i < a.matches.size() && i < b.matches.size(); ++i) {
    int order = compare_argument_matches(a.matches[i], b.matches[i]);
    a_better |= order > 0;
    b_better |= order < 0;
  }
  if (a_better || b_better) return a_better == b_better ? 0 : a_better ? 1 : -1;
  // Matched alike, a routine is better than a template's instance, and of two templates the
  // more specialized one.
  bool a_template = is_template_candidate(a);
  bool b_template = is_template_candidate(b);
  if (a_template && b_template) return compare_function_templates(a.symbol, b.symbol, argument_count);
  if (a_template == b_template) return 0;
  return a_template ? -1 : 1;
}

}  // namespace

argument_match match_call_argument(const operand* argument, type_entry* parameter_type, bool user_conversions) {
  if (argument->kind == opk_overload_set) {
    bool ambiguous = false;
    bool found = find_addr_of_overloaded_function_match(argument->designated_symbol, parameter_type, &ambiguous);
    return argument_match{found ? aml_exact : aml_no_match, false, false};
  }
  if (is_reference_type(parameter_type)) return match_reference(argument, parameter_type, user_conversions);
  type_entry* target = rvalue_type(parameter_type);
  if (type_is_class(argument->type) || type_is_class(target))
    return match_class_value(argument, target, user_conversions);
  return match_value(argument, target);
}

bool converts_implicitly(type_entry* from, type_entry* to) {
  expr_node* node = make_type_argument_node(is_reference_type(from) ? type_pointed_to(from) : from);
  operand value = {};
  make_operand_from_expr(node, &value);
  if (is_reference_type(from)) value.value_class = vc_lvalue;
  argument_match match = match_call_argument(&value, to);
  if (match.level == aml_no_match) return false;
  // Overload ranking ignores access; a conversion to an inaccessible base fails.
  bool pointers = is_pointer_type(value.type) && is_pointer_type(to);
  type_entry* source = unqualified_type(pointers ? type_pointed_to(value.type) : value.type);
  type_entry* target = unqualified_type(pointers ? type_pointed_to(to) : rvalue_type(to));
  if (!type_is_class(source) || !type_is_class(target) || same_unqualified_type(source, target)) return true;
  base_class_entry* base = find_base_class(source, target);
  return !base || base_class_path_is_accessible(base);
}

std::vector<symbol_entry*> routines_of_overload_set(symbol_entry* symbol) {
  std::vector<symbol_entry*> routines;
  symbol_entry* set = unwrapped_symbol(symbol);
  if (set->kind != sk_overloaded_function) {
    routines.push_back(set);
    return routines;
  }
  for (symbol_entry* member = set->value.first_overload; member; member = member->next)
    routines.push_back(member->kind == sk_namespace_projection ? unwrapped_symbol(member) : member);
  return routines;
}

namespace {

/* The routine type of the template's instance for the call, with the arguments deduced for it
   in `deduced` (null with the type when deduction or substitution fails, silently). */
type_entry* deduced_instance_type(symbol_entry* templ, const std::vector<const operand*>& arguments,
                                  const written_template_args* written_args, template_arg_entry** deduced) {
  std::vector<type_entry*> argument_types;
  for (const operand* argument : arguments) {
    if (argument->kind == opk_overload_set) not_built_yet("viable_call_candidate: overloaded names given to templates");
    argument_types.push_back(argument->type);
  }
  *deduced = deduce_call_template_args(templ, argument_types, written_args ? written_args->args : nullptr);
  type_entry* instance = *deduced ? function_template_instance_type(templ, *deduced) : nullptr;
  if (!instance && *deduced) {
    free_template_arg_list(*deduced);
    *deduced = nullptr;
  }
  return instance;
}

}  // namespace

namespace {

/* Without an object a member function is ranked on its arguments alone (the call reports the
   missing object when it chooses a non-static one); a static member function called for an
   object takes it without a conversion that could decide anything. */
bool match_object_argument(symbol_entry* member, const operand* object, routine_supplement* supplement,
                           std::vector<argument_match>* matches, bool* object_rejected) {
  if (!supplement->member_class_type) {
    argument_match ignored = {aml_no_match, false, false};
    ignored.unranked = true;
    matches->push_back(ignored);
    return true;
  }
  argument_match match = match_object(object, supplement, object_parameter_class(member, object, supplement));
  if (match.level == aml_no_match) {
    if (object_rejected) *object_rejected = true;
    return false;
  }
  matches->push_back(match);
  return true;
}

}  // namespace

bool viable_call_candidate(symbol_entry* member, const operand* object, const std::vector<const operand*>& arguments,
                           call_candidate* result, bool* object_rejected, bool user_conversions,
                           const written_template_args* written_args) {
  symbol_entry* symbol = unwrapped_symbol(member);
  if (written_args && symbol->kind != sk_function_template) return false;
  if (symbol->kind == sk_function_template) {
    // A template whose parameters cannot take the arguments is no candidate: nothing is deduced.
    if (!function_template_takes_arguments(symbol, arguments.size())) return false;
    // A template whose arguments cannot be deduced from the call's is silently no candidate; so
    // is one whose declaration is in error with the deduced arguments.
    template_arg_entry* deduced = nullptr;
    type_entry* instance = deduced_instance_type(symbol, arguments, written_args, &deduced);
    if (!instance) return false;
    free_template_arg_list(deduced);
    result->symbol = symbol;
    result->written_args = written_args;
    result->matches.clear();
    if (object && !match_object_argument(member, object, f_skip_typerefs(instance)->routine.supplement,
                                         &result->matches, object_rejected))
      return false;
    return match_call_arguments(f_skip_typerefs(instance)->routine.supplement, arguments, user_conversions,
                                &result->matches, true);
  }
  if (symbol->kind != sk_routine && symbol->kind != sk_member_function) {
    // A declaration in error (an operator name declared as no function) can join an overload set.
    if (front_end_error_count == 0) assertion_failed("determine_function_viability:", "no routine");
    return false;
  }
  routine_supplement* supplement = f_skip_typerefs(symbol->value.routine->type)->routine.supplement;
  result->symbol = symbol;
  result->matches.clear();
  if (!arguments_fit_parameters(supplement, arguments.size())) return false;
  if (object && !match_object_argument(member, object, supplement, &result->matches, object_rejected)) return false;
  return match_call_arguments(supplement, arguments, user_conversions, &result->matches);
}

bool arguments_fit_parameters(const routine_supplement* supplement, size_t count) {
  param_type_entry* parameter = supplement->param_types;
  for (; count && parameter; --count) parameter = parameter->next;
  if (count) return supplement->routine_flags & rf_ellipsis;
  return !parameter || parameter->default_arg;
}

bool match_call_arguments(const routine_supplement* supplement, const std::vector<const operand*>& arguments,
                          bool user_conversions, std::vector<argument_match>* matches, bool defaults_counted) {
  param_type_entry* parameter = supplement->param_types;
  for (const operand* argument : arguments) {
    argument_match match = {aml_ellipsis, false, false};
    if (parameter) {
      match = match_call_argument(argument, parameter->type, user_conversions);
      parameter = parameter->next;
    } else if (!(supplement->routine_flags & rf_ellipsis)) {
      return false;
    }
    if (match.level == aml_no_match) return false;
    matches->push_back(match);
  }
  return !parameter || parameter->default_arg || defaults_counted;
}

int32_t best_call_candidate(const std::vector<call_candidate>& viable, size_t argument_count,
                            std::vector<call_candidate>* rivals) {
  std::vector<size_t> tied;
  size_t best = best_of_two_passes(
      viable,
      [argument_count](const call_candidate& a, const call_candidate& b) {
        return compare_candidates(a, b, argument_count);
      },
      &tied);
  rivals->clear();
  if (tied.empty()) return int32_t(best);
  rivals->push_back(viable[best]);
  for (size_t i : tied) rivals->push_back(viable[i]);
  return -1;
}

symbol_entry* chosen_call_routine(const call_candidate& chosen, const std::vector<const operand*>& arguments) {
  if (!chosen.symbol || chosen.symbol->kind != sk_function_template) return chosen.symbol;
  template_arg_entry* deduced = nullptr;
  type_entry* instance = deduced_instance_type(chosen.symbol, arguments, chosen.written_args, &deduced);
  if (!instance) diag_internal_error("chosen_call_routine: the chosen template has no instance");
  symbol_entry* routine = function_template_instance(chosen.symbol, deduced, instance);
  // The defaults stay the template's tokens until a call leaves parameters to them.
  routine_supplement* supplement = f_skip_typerefs(routine->value.routine->type)->routine.supplement;
  if (!arguments_fit_parameters(supplement, arguments.size()))
    read_function_template_instance_defaults(chosen.symbol, routine, arguments.size());
  return routine;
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
