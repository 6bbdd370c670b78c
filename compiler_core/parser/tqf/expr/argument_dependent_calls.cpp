/* The candidates of a call under argument-dependent lookup: the associations of every argument's
   type, searched for the callee's name. */
#include "compiler_core/parser/tqf/expr/argument_dependent_calls.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/expr/overload_candidates.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/fe_settings/front_end_settings.h"
#include "compiler_core/parser/tqf/il_alloc/il_entries.h"
#include "compiler_core/parser/tqf/lookup/argument_dependent_lookup.h"
#include "compiler_core/parser/tqf/lookup/merged_results.h"
#include "compiler_core/parser/tqf/templates/class_instantiation.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_settings.h"

#include <algorithm>

namespace {

/* What ordinary lookup found for the callee's name, or null for an undeclared name. */
symbol_entry* ordinary_result(const operand* callee) {
  // The set is returned whole, since no overload has been chosen at this point.
  if (callee->kind == opk_overload_set) return callee->designated_symbol;
  if (callee->kind == opk_expression && callee->value.expr->kind == enk_routine)
    return callee->value.expr->routine->header.symbol;
  // Operands of other kinds, such as a call through a pointer variable, also end here; with no
  // symbol to name, they get no argument-dependent lookup.
  return nullptr;
}

// Entities are compared unwrapped, but the symbol is listed as it was found. The first of several
// equal finds stays, across all calls that share the list.
void add_routines_of(symbol_entry* found, std::vector<symbol_entry*>* routines) {
  for (symbol_entry* routine : routines_of_overload_set(found)) {
    symbol_entry* target = unwrapped_symbol(routine);
    if (target->kind == sk_member_function) continue;
    // One extern "C" routine declared in several namespaces is one candidate.
    auto same = [target](symbol_entry* listed) { return symbols_denote_same_entity(listed, target, false); };
    if (std::none_of(routines->begin(), routines->end(), same)) routines->push_back(routine);
  }
}

/* The types an argument brings: its own, or for an overloaded function named as an argument
   the routine types of its plain functions (a function template brings none). */
void add_argument_types(const operand* argument, std::vector<type_entry*>* types) {
  if (argument->kind == opk_error) return;
  if (argument->kind != opk_overload_set) {
    collect_associated_types(argument->type, types);
    return;
  }
  // Unwrapped first, so that the kind tests see the set or template itself.
  symbol_entry* set = unwrapped_symbol(argument->designated_symbol);
  if (set->kind == sk_function_template) return;
  if (set->kind != sk_overloaded_function) assertion_failed("add_associated_entities_of_argument:", "not a function set");
  // No overload is chosen yet, so every function counts: with g(int) and g(N::S), passing g brings
  // in the associations of N::S too.
  for (symbol_entry* member : routines_of_overload_set(set)) {
    symbol_entry* routine = unwrapped_symbol(member);
    if (routine->kind == sk_routine || routine->kind == sk_member_function)
      collect_associated_types(routine->value.routine->type, types);
  }
}

}  // namespace

// Instantiating a class template specialization can make friend functions and base classes known
// that lookup would otherwise miss, so this has to run before the candidates are collected.
void define_associated_instances(const std::vector<type_entry*>& types) {
  if (type_language.gnu_cplusplus_mode) return;
  for (type_entry* type : types) f_instantiate_template_class(type);
}

argument_dependent_call argument_dependent_call_of(const operand* callee) {
  // The ordinary result is filled in before any early return, so a caller has it even when
  // argument-dependent lookup does not apply.
  argument_dependent_call call = {false, ordinary_result(callee), nullptr};
  if (!cplusplus_mode() || !front_end_settings.arg_dep_lookup) return call;
  // The name must be called directly and unqualified: N::f(x) leaves here with applies still
  // false.
  if (!(callee->source_flags & src_called) || (callee->state_flags & (sf_qualified_name | sf_bound_function)))
    return call;
  // An undeclared name has no ordinary result, so its identifier comes from the operand's own
  // symbol, which must not be null.
  if (callee->kind == opk_unresolved_name) call.identifier = callee->designated_symbol->identifier;
  else if (call.ordinary && !lookup_result_suppresses_adl(call.ordinary)) call.identifier = call.ordinary->identifier;
  call.applies = call.identifier != nullptr;
  return call;
}

// Meant for a call whose applies is true, because its identifier is what gets searched for.
std::vector<symbol_entry*> argument_dependent_call_candidates(const argument_dependent_call& call,
                                                              const operand_list* arguments) {
  std::vector<type_entry*> types;
  for (const operand_node* node = arguments->head; node; node = node->next) add_argument_types(&node->value, &types);
  define_associated_instances(types);
  // A copy is filled in, which leaves the shared template locator unchanged.
  id_locator locator = locator_template;
  locator.identifier = call.identifier;
  std::vector<symbol_entry*> routines;
  for (symbol_entry* found : collect_adl_candidates(call.ordinary, locator, &types)) add_routines_of(found, &routines);
  return routines;
}
