/* Choosing the function of an overloaded name by the type a pointer or reference to function,
   or a pointer to member function, asks for: only a function of exactly that type (a member of
   exactly that class) fits; a function template fits by the instance the type deduces. Sets of
   member functions bound to an object are not chosen here yet. */
#include "compiler_core/parser/tqf/expr/overloaded_function_addresses.h"

#include "compiler_core/parser/tqf/class_decl/member_functions.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/expr/operator_scanners.h"
#include "compiler_core/parser/tqf/expr/overload_candidates.h"
#include "compiler_core/parser/tqf/exprutil/expr_stack.h"
#include "compiler_core/parser/tqf/exprutil/member_pointer_operands.h"
#include "compiler_core/parser/tqf/exprutil/operand_conversions.h"
#include "compiler_core/parser/tqf/exprutil/operand_makers.h"
#include "compiler_core/parser/tqf/exprutil/pending_refs.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/symbol_tbl/overload_sets.h"
#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"
#include "compiler_core/parser/tqf/templates/call_deduction.h"
#include "compiler_core/parser/tqf/templates/function_templates.h"
#include "compiler_core/parser/tqf/types/class_derivation.h"
#include "compiler_core/parser/tqf/types/type_identity.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/types.h"

#include <vector>

namespace {

/* What a target asks of the chosen function: its type, and the class it must be a non-static
   member of (a pointer to member), none otherwise. */
struct function_target {
  type_entry* function_type = nullptr;
  type_entry* member_class = nullptr;
};

function_target designated_function(type_entry* target) {
  function_target wanted;
  if (!target) return wanted;
  type_entry* function = nullptr;
  if (is_pointer_type(target) || is_reference_type(target)) {
    function = type_pointed_to(target);
  } else if (type_is_ptr_to_member(target)) {
    function = pm_member_type(target);
    wanted.member_class = f_skip_typerefs(pm_class_type(target));
  }
  if (function && type_is_routine(f_skip_typerefs(function))) wanted.function_type = f_skip_typerefs(function);
  return wanted;
}

bool same_type(type_entry* a, type_entry* b) { return a == b || (a && b && f_identical_types(a, b, 0)); }

/* A member function of a base has the type of one of the derived class but for that class. */
bool same_function_type(type_entry* routine_type, type_entry* wanted, bool other_class) {
  if (!other_class) return same_type(routine_type, wanted);
  return same_type(routine_type->routine.return_type, wanted->routine.return_type) &&
         same_parameter_types(routine_type, wanted);
}

/* A function template's instance of the wanted type: its template, arguments and type. */
struct template_fit {
  symbol_entry* templ;
  template_arg_entry* args;
  type_entry* type;
};

/* Whether the instance the wanted type deduces has that type (`*fit` then holds it). */
bool template_fits(symbol_entry* templ, type_entry* wanted, const written_template_args* written, template_fit* fit) {
  template_arg_entry* args = deduce_address_template_args(templ, wanted, written ? written->args : nullptr);
  type_entry* type = args ? function_template_instance_type(templ, args) : nullptr;
  if (!type || !same_type(f_skip_typerefs(type), wanted)) {
    free_template_arg_list(args);
    return false;
  }
  *fit = {templ, args, type};
  return true;
}

/* The instance of the most specialized of the fitting templates; null when none is more
   specialized than every other (`*ambiguous`). The others' arguments are freed. */
symbol_entry* most_specialized_instance(std::vector<template_fit>& fits, type_entry* wanted, bool* ambiguous) {
  size_t count = routine_parameter_count(wanted);
  std::vector<size_t> tied;
  size_t best = best_of_two_passes(
      fits,
      [count](const template_fit& a, const template_fit& b) {
        return compare_function_templates(a.templ, b.templ, count);
      },
      &tied);
  bool unique = tied.empty();
  for (size_t i = 0; i < fits.size(); ++i)
    if (i != best || !unique) free_template_arg_list(fits[i].args);
  if (!unique) {
    *ambiguous = true;
    return nullptr;
  }
  return function_template_instance(fits[best].templ, fits[best].args, fits[best].type);
}

}  // namespace

symbol_entry* find_addr_of_overloaded_function_match(symbol_entry* set, type_entry* target, bool* ambiguous,
                                                     const written_template_args* written) {
  *ambiguous = false;
  function_target wanted = designated_function(target);
  if (!wanted.function_type) return nullptr;
  std::vector<template_fit> fits;
  // A pointer to member of the exact class first; failing that, one of a base class, which
  // converts to the target.
  for (bool through_base : {false, true}) {
    if (through_base && !wanted.member_class) break;
    symbol_entry* found = nullptr;
    for (symbol_entry* member : routines_of_overload_set(set)) {
      symbol_entry* function = unwrapped_symbol(member);
      if (function->kind == sk_function_template) {
        // A namespace's template gives no pointer to member.
        template_fit fit;
        if (!through_base && !wanted.member_class && template_fits(function, wanted.function_type, written, &fit))
          fits.push_back(fit);
        continue;
      }
      if (written) continue;
      if (function->kind != sk_routine && function->kind != sk_member_function)
        assertion_failed("find_addr_of_overloaded_function_match:", "not function");
      type_entry* routine_type = f_skip_typerefs(function->value.routine->type);
      type_entry* member_class = routine_type->routine.supplement->member_class_type;
      if (member_class) member_class = f_skip_typerefs(static_cast<type_entry*>(function->parent));
      bool class_fits = through_base ? member_class && find_base_class(wanted.member_class, member_class)
                                     : same_type(member_class, wanted.member_class);
      if (!class_fits || !same_function_type(routine_type, wanted.function_type, through_base)) continue;
      if (found) {
        *ambiguous = true;
        break;
      }
      found = member;
    }
    if (*ambiguous) found = nullptr;
    if (found || *ambiguous) {
      for (template_fit& fit : fits) free_template_arg_list(fit.args);
      return found;
    }
  }
  return fits.empty() ? nullptr : most_specialized_instance(fits, wanted.function_type, ambiguous);
}

namespace {

/* What the operand the chosen function makes keeps of an overload set's operand. */
struct set_operand_facts {
  source_position start, end, address_position;
  bool qualified, address_taken;
};

/* The facts, the set's pending references freed. */
set_operand_facts take_set_operand_facts(operand* value) {
  set_operand_facts facts{value->start_position, value->end_position, value->address_position,
                          bool(value->state_flags & sf_qualified_name), bool(value->state_flags & sf_address_pending)};
  free_operand_pending_refs(value);
  return facts;
}

}  // namespace

bool resolve_explicit_template_overload_set(operand* value) {
  if (value->kind != opk_overload_set || !(value->source_flags & src_template_args)) return false;
  // A set bound to its object only meets the call that takes it; anything else reported 300.
  if (value->state_flags & sf_bound_function)
    assertion_failed("resolve_explicit_template_overload_set:", "set bound to an object outside a call");
  auto* written = static_cast<template_arg_entry*>(value->template_args);
  std::vector<template_fit> fits;
  for (symbol_entry* member : overload_members(value->designated_symbol)) {
    if (member->kind != sk_function_template) continue;
    // The written arguments alone must give every parameter: no call deduces the rest.
    template_arg_entry* args = deduce_call_template_args(member, {}, written);
    type_entry* type = args ? function_template_instance_type(member, args) : nullptr;
    if (type) fits.push_back({member, args, type});
    else free_template_arg_list(args);
  }
  if (fits.size() != 1) {
    for (template_fit& fit : fits) free_template_arg_list(fit.args);
    return false;
  }
  symbol_entry* chosen = function_template_instance(fits[0].templ, fits[0].args, fits[0].type);
  if (chosen->kind != sk_routine) not_built_yet("resolve_explicit_template_overload_set: member function templates");
  set_operand_facts set = take_set_operand_facts(value);
  make_function_designator_operand(chosen, set.qualified, set.start, set.end, symbol_reference_entry(chosen, set.start),
                                   value);
  if (set.address_taken) conv_function_designator_to_ptr_to_function(value, &set.address_position, false, false);
  return true;
}

bool resolve_overload_set_for_type(operand* value, type_entry* target) {
  function_target wanted = designated_function(target);
  if (value->kind != opk_overload_set || !wanted.function_type) return false;
  if (value->state_flags & sf_bound_function)
    assertion_failed("resolve_overload_set_for_type:", "set bound to an object outside a call");
  bool ambiguous = false;
  symbol_entry* set = value->designated_symbol;
  written_template_args written{static_cast<template_arg_entry*>(value->template_args)};
  bool has_written = value->source_flags & src_template_args;
  symbol_entry* chosen = find_addr_of_overloaded_function_match(set, target, &ambiguous, has_written ? &written : nullptr);
  if (!chosen) {
    report_operand_error_with_symbol(
        ambiguous ? ec_ambiguous_ptr_to_overloaded_function : ec_no_match_for_addr_of_overloaded_function, set, value);
    operand_to_error(value);
    return true;
  }
  set_operand_facts facts = take_set_operand_facts(value);
  const source_position start = facts.start, end = facts.end, address_position = facts.address_position;
  const bool qualified = facts.qualified, address_taken = facts.address_taken;
  if (wanted.member_class) {
    // Only "&" of the qualified name is the standard form (504 for the others).
    bool plain_name = address_taken && (value->state_flags & sf_address_of_plain_name);
    make_member_operand(chosen, qualified, symbol_reference_entry(chosen, start), value);
    value->start_position = start;
    value->end_position = end;
    if (plain_name) value->state_flags |= sf_plain_name;
    make_member_pointer_operand(value, address_taken ? &address_position : nullptr);
    return true;
  }
  make_function_designator_operand(chosen, qualified, start, end, symbol_reference_entry(chosen, start), value);
  if (is_pointer_type(target)) conv_function_designator_to_ptr_to_function(value, nullptr, false, false);
  return true;
}
