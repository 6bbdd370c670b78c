/* A call "f(...)": the callee prepared to a pointer to routine (a name nothing declares is
   declared implicitly in C as a function returning int, with a message that depends on the
   dialect), the arguments scanned against its routine type, and the call node, which a GNU
   built-in may fold. Calls are refused in constant expressions, where the arguments are still
   scanned; the built-ins that fold are not. */
#include "compiler_core/parser/tqf/class_decl/member_using_declarations.h"
#include "compiler_core/parser/tqf/decls/routine_decl.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/expr/argument_dependent_calls.h"
#include "compiler_core/parser/tqf/expr/class_object_calls.h"
#include "compiler_core/parser/tqf/expr/expression_lists.h"
#include "compiler_core/parser/tqf/expr/conversion_functions.h"
#include "compiler_core/parser/tqf/expr/operator_scanners.h"
#include "compiler_core/parser/tqf/expr/overload_candidates.h"
#include "compiler_core/parser/tqf/expr/overloaded_calls.h"
#include "compiler_core/parser/tqf/expr/pseudo_destructors.h"
#include "compiler_core/parser/tqf/expr/this_operands.h"
#include "compiler_core/parser/tqf/exprutil/call_nodes.h"
#include "compiler_core/parser/tqf/exprutil/expr_stack.h"
#include "compiler_core/parser/tqf/exprutil/operand_checks.h"
#include "compiler_core/parser/tqf/exprutil/operand_conversions.h"
#include "compiler_core/parser/tqf/exprutil/operand_makers.h"
#include "compiler_core/parser/tqf/exprutil/pending_refs.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/fe_settings/front_end_settings.h"
#include "compiler_core/parser/tqf/il/qualifiers.h"
#include "compiler_core/parser/tqf/lookup/name_lookup.h"
#include "compiler_core/parser/tqf/lexical/generalized_identifiers.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/stop_tokens.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"
#include "compiler_core/parser/tqf/scope_stk/scope_wrapup.h"
#include "compiler_core/parser/tqf/symbol_tbl/declare.h"
#include "compiler_core/parser/tqf/symbol_tbl/symbol_predicates.h"
#include "compiler_core/parser/tqf/templates/function_templates.h"
#include "compiler_core/parser/tqf/sys_predef/builtin_kinds.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/expression_hooks.h"
#include "compiler_core/parser/tqf/types/type_settings.h"
#include "compiler_core/parser/tqf/types/types.h"

namespace {

constexpr int32_t rule_use_before_declare = 15;
constexpr int32_t rule_no_varargs = 54;
constexpr int32_t rule_missing_prototype = 55;

/* The undeclared name becomes an implicitly declared function returning int; C++ and strict
   C99 report it as undefined. */
void declare_called_name(operand* callee) {
  symbol_entry* symbol = callee->designated_symbol;
  source_position start = callee->start_position;
  source_position end = callee->end_position;
  const char* spelling = symbol->identifier->spelling;
  link_symbol_in_current_scope(symbol);
  declare_implicit_routine(symbol);
  if (cplusplus_mode() || (c99_mode && strict_mode)) {
    if (note_expr_error()) diag_with_string_at(ds_error, ec_undefined_identifier, &start, spelling);
  } else if (!diag_at_if_enabled(ds_discretionary_error, ec_misra_no_use_before_declare, rule_use_before_declare,
                                 &start) &&
             !expr_errors_suppressed()) {
    if (c99_mode) diag_warning_with_string_at(ec_implicit_func_decl, &start, spelling);
    else diag_remark_with_string_at(ec_implicit_func_decl, &start, spelling);
  }
  diag_at_if_enabled(ds_discretionary_error, ec_misra_missing_previous_prototype, rule_missing_prototype, &start);
  uint8_t flags = callee->source_flags;
  make_function_designator_operand(symbol, false, start, end, nullptr, callee);
  callee->source_flags |= flags;
  /* In C++ the implicit declaration takes no arguments: the call is not checked against it. */
  if (cplusplus_mode()) operand_to_error(callee);
}

/* With prototypes required, a call without one is an error, once per routine type: naming the
   function called, or the type alone for a call through a pointer. */
void require_prototype(type_entry* routine_type, routine_entry* called, const source_position& position) {
  uint8_t& flags = routine_type->routine.supplement->routine_flags;
  if (!front_end_settings.require_prototypes || (flags & rf_missing_prototype_reported)) return;
  if (!note_expr_error()) return;
  flags |= rf_missing_prototype_reported;
  if (called) diag_with_symbol_at(ds_error, ec_zrn_missing_prototype, &position, called->header.symbol);
  else diag_at(ds_error, ec_zrn_indirect_missing_prototype, &position);
}

/* The routine type a prepared callee calls, or null after a reported error. */
type_entry* called_routine_type_of(operand* callee, routine_entry* called) {
  if (!check_operand_routine_pointer(callee)) return nullptr;
  type_entry* routine = f_skip_typerefs(type_pointed_to(callee->type));
  uint8_t flags = routine->routine.supplement->routine_flags;
  if (!(flags & rf_prototyped)) {
    require_prototype(routine, called, callee->start_position);
    diag_at_if_enabled(ds_discretionary_error, ec_misra_missing_previous_prototype, rule_missing_prototype,
                       &callee->start_position);
  }
  if (flags & rf_ellipsis)
    diag_at_if_enabled(ds_discretionary_error, ec_misra_no_varargs, rule_no_varargs, &callee->start_position);
  return routine;
}

/* The routine a callee names directly, or null. */
routine_entry* routine_of_callee(const operand* callee) {
  if (callee->kind != opk_expression || callee->value.expr->kind != enk_routine) return nullptr;
  return callee->value.expr->routine;
}

/* The built-in a callee names directly, or 0. */
uint16_t builtin_kind_of_callee(const operand* callee) {
  routine_entry* routine = routine_of_callee(callee);
  return routine ? builtin_kind_of(routine) : uint16_t(bk_none);
}

/* The argument-pack built-ins belong in inline functions with an ellipsis parameter. */
void check_va_arg_pack_use(operand* callee) {
  bool accepted = false;
  if (function_scope_depth != -1) {
    routine_entry* routine = scope_stack[function_scope_depth].assoc_routine;
    bool is_inline = routine_use_marks(routine) & rum_inline;
    accepted = is_inline && (f_skip_typerefs(routine->type)->routine.supplement->routine_flags & rf_ellipsis);
  }
  if (!accepted) report_operand_error(ec_bad_function_for_gnu_va_arg_pack, callee);
}

/* The callee as the pointer to routine the call goes through; answers the routine type (null
   for a refused or failed callee) and the routine a name designates directly. */
type_entry* prepare_callee(operand* callee, bool refused, routine_entry** routine) {
  *routine = routine_of_callee(callee);
  prepare_operand_value(callee, pov_keep_lvalue | pov_keep_overload_set | pov_resolution_flag);
  // A function designator became a pointer value; a pointer object is called through the value
  // it holds, which the call reads.
  if (callee->value_class == vc_lvalue) conv_lvalue_to_rvalue(callee);
  return callee->kind == opk_error || refused ? nullptr : called_routine_type_of(callee, *routine);
}

/* A member function bound to its object is called as it is, the object passed first; the
   object may not carry qualifiers the member function's `this` lacks (1086). Answers the
   routine type, null after that error. */
type_entry* bound_callee_type(operand* callee, routine_entry** routine) {
  // Through a pointer to member function the routine is known only when the program runs.
  bool through_member_pointer = type_is_ptr_to_member(callee->type);
  type_entry* routine_type = through_member_pointer ? pm_member_type(callee->type) : callee->type;
  *routine = through_member_pointer ? nullptr : routine_of_callee(callee);
  if (!*routine && !through_member_pointer) assertion_failed("scan_call_operator:", "bound function is no routine");
  operand* object = &callee->bound_object->value;
  type_entry* object_type = callee->state_flags & sf_object_pointer ? type_pointed_to(object->type) : object->type;
  uint32_t object_cv = cumulative_type_qualifiers(object_type, false).qualifiers & tq_cv;
  routine_supplement* supplement = f_skip_typerefs(routine_type)->routine.supplement;
  if (object_cv & ~supplement->this_qualifiers.qualifiers) {
    if (through_member_pointer) report_operand_error_with_types(ec_unqual_function_with_qual_object, object_type, nullptr, callee);
    else report_operand_error_with_symbol(ec_unqual_named_function_with_qual_object, (*routine)->header.symbol, callee);
    return nullptr;
  }
  return routine_type;
}

/* The routine chosen from an overload set as the set names it: through a using-declaration
   when one brought it in. */
symbol_entry* as_named_in_set(symbol_entry* overload_set, symbol_entry* chosen) {
  for (symbol_entry* member : routines_of_overload_set(overload_set))
    if (unwrapped_symbol(member) == chosen) return member;
  return chosen;
}

/* The projection through which the set names the template whose instance was chosen (a
   using-declaration brought the template in); null when there is none. */
symbol_entry* projection_of_chosen_template(symbol_entry* overload_set, symbol_entry* chosen) {
  if (chosen->kind != sk_member_function) return nullptr;
  symbol_entry* templ = template_of_function_template_instance(chosen->value.routine);
  if (!templ) return nullptr;
  // A set of one is the projection itself.
  if (is_using_declared_member(overload_set)) return unwrapped_symbol(overload_set) == templ ? overload_set : nullptr;
  for (symbol_entry* member : routines_of_overload_set(overload_set))
    if (is_using_declared_member(member) && unwrapped_symbol(member) == templ) return member;
  return nullptr;
}

/* The chosen member's access as the set names it (`projection`, see above): an instance of a
   template a using-declaration brought in is accessible as the declaration made the template,
   whatever the base's access. */
bool check_chosen_member_access(symbol_entry* chosen, symbol_entry* projection, type_entry* object_class,
                                bool through_this, const source_position& position) {
  if (projection) return check_member_access_as_named(chosen, projection, object_class, through_this, position);
  return check_member_access(chosen, object_class, through_this, position);
}

/* An overloaded name becomes the designator of the routine the arguments select; overloaded
   member functions bound to an object, the chosen one bound to it. Under argument-dependent
   lookup the routines it finds are candidates too, and they alone for an undeclared name,
   which is reported when there are none. */
type_entry* select_overloaded_callee(operand* callee, const argument_dependent_call& adl, operand_list* arguments,
                                     routine_entry** routine) {
  source_position start = callee->start_position;
  source_position end = callee->end_position;
  bool bound = callee->state_flags & sf_bound_function;
  operand object;
  if (bound) object = callee->bound_object->value;
  symbol_entry* named = callee->designated_symbol;
  std::vector<symbol_entry*> routines =
      adl.applies ? argument_dependent_call_candidates(adl, arguments) : routines_of_overload_set(named);
  if (callee->kind == opk_unresolved_name) {
    if (routines.empty()) {
      declare_called_name(callee);
      *routine = nullptr;
      return nullptr;
    }
    free_operand_pending_refs(callee);
    named = routines.front();
  }
  written_template_args written{static_cast<template_arg_entry*>(callee->template_args)};
  bool with_args = callee->source_flags & src_template_args;
  symbol_entry* chosen = resolve_call_among(routines, named, bound ? &object : nullptr, arguments, start,
                                            ec_no_matching_function, ec_ambiguous_overloaded_function,
                                            with_args ? &written : nullptr);
  if (!chosen) {
    if (bound) free_operand_pending_refs(&object);
    operand_to_error(callee);
    *routine = nullptr;
    return nullptr;
  }
  bool qualified = callee->state_flags & sf_qualified_name;
  symbol_entry* projection = projection_of_chosen_template(callee->designated_symbol, chosen);
  if (bound) {
    type_entry* object_type = callee->state_flags & sf_object_pointer ? type_pointed_to(object.type) : object.type;
    symbol_entry* as_named = as_named_in_set(callee->designated_symbol, chosen);
    type_entry* naming_class = callee->selected_member_class;
    bool accessible = check_chosen_member_access(chosen, projection, f_skip_typerefs(object_type),
                                                 callee->state_flags & sf_skip_protected_check, start);
    // A qualified name names the chosen member in the class it names.
    if (accessible && qualified) check_member_named_through(projection ? projection : as_named, naming_class, start);
    bind_member_function(&object, callee->state_flags & sf_object_pointer, as_named, qualified, start, end, callee,
                         projection);
    if (!callee->selected_member_class) callee->selected_member_class = naming_class;
    // A static member function chosen is called without the object.
    if (!(callee->state_flags & sf_bound_function)) return prepare_callee(callee, false, routine);
    return bound_callee_type(callee, routine);
  }
  symbol_entry* member = unwrapped_symbol(chosen);
  symbol_entry* as_named = as_named_in_set(callee->designated_symbol, chosen);
  bool nonstatic = is_nonstatic_member_function(chosen);
  // Named alone, the member is named in the class a qualifier names; a static one without a
  // qualifier in the class whose scope found it, a nonstatic one through `this`.
  type_entry* naming_class = qualified  ? callee->selected_member_class
                             : nonstatic ? nullptr
                                         : class_scope_finding_member(member);
  if ((member->flags_a & sfa_class_member) &&
      check_chosen_member_access(chosen, projection, nullptr, true, start))
    check_member_named_through(projection ? projection : as_named, naming_class, start);
  if (nonstatic) {
    // Named without an object: the member function is called for "this" (245 without one).
    if (qualified && !naming_class) naming_class = static_cast<type_entry*>(member->parent);
    if (!implicit_this_object_operand(member, projection ? projection : as_named, start, naming_class, &object)) {
      operand_to_error(callee);
      *routine = nullptr;
      return nullptr;
    }
    bind_member_function(&object, true, as_named, qualified, start, end, callee, projection);
    return bound_callee_type(callee, routine);
  }
  uint8_t flags = callee->source_flags;
  make_function_designator_operand(chosen, qualified, start, end, symbol_reference_entry(chosen, start), callee);
  callee->source_flags |= flags;
  return prepare_callee(callee, false, routine);
}

/* The C++ callees a call of a routine or a routine pointer does not cover. */
void check_cplusplus_callee(const operand* callee) {
  // A member named without an object is 245 where it is named (no `this` supplies one).
  if (callee->kind == opk_member)
    assertion_failed("check_cplusplus_callee:", "member without an object reached the call");
  if (template_decl_scope_depth != -1 && type_is_template_dependent(callee->type))
    not_built_yet("scan_call_operator: dependent calls");
}

/* A class object called: its operator() (the overload set of them) bound to the object, for
   the arguments to choose from. A class without one is called through the function its one
   conversion function to a function yields (a surrogate call); without that the object stays,
   which is no callee. */
void bind_function_call_operator(operand* callee) {
  type_entry* class_type = f_skip_typerefs(callee->type);
  if (template_decl_scope_depth != -1 && type_is_template_dependent(class_type))
    not_built_yet("scan_call_operator: dependent calls");
  if (type_is_incomplete(class_type)) return;
  source_position start = callee->start_position;
  source_position end = callee->end_position;
  symbol_entry* found = find_call_operator(class_type, start);
  if (!found) {
    bool several = false;
    symbol_entry* function = builtin_operand_conversion_function(callee, bok_function, &several);
    if (function) call_conversion_function(callee, function);
    return;
  }
  operand object = *callee;
  symbol_entry* member = unwrapped_symbol(found);
  if (member->kind == sk_overloaded_function) {
    bind_overloaded_member_functions(&object, false, found, start, end, callee);
    return;
  }
  if (member->kind != sk_member_function) return;
  check_member_access(found, class_type, false, start);
  bind_member_function(&object, false, member, false, start, end, callee);
}

/* The callee of a call of a class object that the arguments choose: the object bound to the
   operator() chosen, or the function the conversion function chosen yields. Null after an
   error. */
type_entry* select_class_object_callee(operand* callee, operand_list* arguments, routine_entry** routine) {
  class_call_choice choice;
  *routine = nullptr;
  if (!choose_class_call(callee, arguments, &choice)) {
    operand_to_error(callee);
    return nullptr;
  }
  if (choice.conversion) {
    call_conversion_function(callee, choice.conversion);
    return prepare_callee(callee, false, routine);
  }
  operand object = *callee;
  check_member_access(choice.call_operator, f_skip_typerefs(callee->type), false, callee->start_position);
  bind_member_function(&object, false, unwrapped_symbol(choice.call_operator), false, callee->start_position,
                       callee->end_position, callee);
  return bound_callee_type(callee, routine);
}

/* A routine that ordinary lookup found for the call's name stays the callee unless
   argument-dependent lookup finds others: then the arguments choose among them all. Answers
   the routine type, null after an error. */
type_entry* reconsider_routine_callee(operand* callee, const argument_dependent_call& adl, operand_list* arguments,
                                      type_entry* routine_type, routine_entry** routine) {
  std::vector<symbol_entry*> routines = argument_dependent_call_candidates(adl, arguments);
  if (routines.size() <= 1) return routine_type;
  source_position start = callee->start_position;
  source_position end = callee->end_position;
  symbol_entry* chosen = resolve_call_among(routines, adl.ordinary, nullptr, arguments, start);
  if (chosen && unwrapped_symbol(chosen)->value.routine == *routine) return routine_type;
  free_operand_pending_refs(callee);
  if (!chosen) {
    operand_to_error(callee);
    *routine = nullptr;
    return nullptr;
  }
  uint8_t flags = callee->source_flags;
  make_function_designator_operand(chosen, false, start, end, symbol_reference_entry(chosen, start), callee);
  callee->source_flags |= flags;
  return prepare_callee(callee, false, routine);
}

/* The target's verdict on the call, from the routine whose body holds it; a call the target
   refuses it reports, and the call stays as it is. */
void check_call_with_target(type_entry* routine_type, routine_entry* called, const source_position& start) {
  routine_entry* caller = function_scope_depth >= 0 ? scope_stack[function_scope_depth].assoc_routine : nullptr;
  pa_check_call(caller, routine_type, &start, called);
}

}  // namespace

void make_call_of_chosen_routine(symbol_entry* chosen, operand* object, operand_list* arguments,
                                 const source_position& start, const source_position& end, operand* result) {
  operand callee;
  routine_entry* routine = nullptr;
  type_entry* routine_type = nullptr;
  if (object) {
    bind_member_function(object, false, chosen, false, start, end, &callee);
    if (callee.kind != opk_error) routine_type = bound_callee_type(&callee, &routine);
  } else {
    make_function_designator_operand(chosen, false, start, end, symbol_reference_entry(chosen, start), &callee);
    routine_type = prepare_callee(&callee, false, &routine);
  }
  expr_node* converted = process_scanned_call_arguments(arguments, routine_type, routine, start);
  if (!routine_type) {
    free_operand_pending_refs(&callee);
    make_error_operand(result);
  } else {
    make_call_operand(&callee, converted, start, end, result);
  }
  set_operand_range(result, start, end);
  if (result->kind != opk_constant) set_operand_flags(nc_not_constant, result);
}

void scan_call_operator(operand* callee, operand* result) {
  if (cplusplus_mode() && is_pseudo_destructor_callee(callee)) {
    scan_pseudo_destructor_call(callee, result);
    return;
  }
  if (cplusplus_mode()) check_cplusplus_callee(callee);
  bool class_call = cplusplus_mode() && callee->kind != opk_error && type_is_class(callee->type);
  bool ranked_class_call = class_call && class_call_needs_arguments(callee);
  if (class_call && !ranked_class_call) bind_function_call_operator(callee);
  source_position start = callee->start_position;
  uint16_t builtin = any_gnu_mode() && expr_stack->kind != ectx_preprocessor ? builtin_kind_of_callee(callee)
                                                                                        : uint16_t(bk_none);
  if (builtin == bk_choose_expr || builtin == bk_classify_type || builtin == bk_constant_p) {
    scan_compile_time_builtin_call(callee, result);
    return;
  }
  if (builtin == bk_va_arg_pack || builtin == bk_va_arg_pack_len) check_va_arg_pack_use(callee);
  bool refused = expr_stack && is_constant_context_kind(expr_stack->kind) && !builtin_allowed_in_constant(builtin);
  if (refused && callee->kind != opk_error) report_expr_error(ec_bad_constant_function_call, &start);
  argument_dependent_call adl = argument_dependent_call_of(callee);
  if (callee->kind == opk_unresolved_name && !(adl.applies && !refused)) declare_called_name(callee);
  bool overloaded = callee->kind == opk_overload_set || callee->kind == opk_unresolved_name;
  routine_entry* routine = nullptr;
  type_entry* routine_type = nullptr;
  if (overloaded || ranked_class_call) routine_type = nullptr;
  else if (callee->state_flags & sf_bound_function) routine_type = bound_callee_type(callee, &routine);
  else routine_type = prepare_callee(callee, refused, &routine);
  get_token();
  ++expr_stack->paren_depth;
  ++curr_stop_tokens().counts[tok_rparen];
  expr_node* arguments;
  if (ranked_class_call) {
    operand_list list = scan_expression_list(tok_rparen, true, false, nullptr);
    if (!refused) routine_type = select_class_object_callee(callee, &list, &routine);
    arguments = process_scanned_call_arguments(&list, routine_type, routine, start);
  } else if (overloaded) {
    operand_list list = scan_expression_list(tok_rparen, true, false, nullptr);
    if (!refused) routine_type = select_overloaded_callee(callee, adl, &list, &routine);
    arguments = process_scanned_call_arguments(&list, routine_type, routine, start);
  } else if (adl.applies && routine_type) {
    operand_list list = scan_call_argument_list(routine_type, routine, start);
    routine_type = reconsider_routine_callee(callee, adl, &list, routine_type, &routine);
    arguments = process_scanned_call_arguments(&list, routine_type, routine, start);
  } else {
    arguments = scan_call_arguments(routine_type, routine, start);
  }
  --curr_stop_tokens().counts[tok_rparen];
  --expr_stack->paren_depth;
  source_position end = curr_token.end;
  expect_token_or_diag(tok_rparen, ec_exp_rparen);
  if (!routine_type) {
    free_operand_pending_refs(callee);
    make_error_operand(result);
  } else {
    make_call_operand(callee, arguments, start, end, result);
    check_call_with_target(routine_type, routine, start);
    bool folded = builtin != bk_none && result->kind == opk_expression && fold_builtin_call(result);
    if (builtin != bk_none && !folded && result->kind == opk_expression && is_constant_context_kind(expr_stack->kind)) {
      report_expr_error(ec_bad_constant_function_call, &start);
      operand_to_error(result);
    }
  }
  set_operand_range(result, start, end);
  if (result->kind != opk_constant) set_operand_flags(nc_not_constant, result);
}
