/* Merging the results of one lookup made in several namespaces. The overload sets made here
   belong to no scope (flagged in-no-chain, scope number -1): their routines are namespace
   projections, since a routine's own chain link stays with the scope that declares it. */
#include "compiler_core/parser/tqf/lookup/merged_results.h"

#include "compiler_core/parser/tqf/il/il_list_ops.h"
#include "compiler_core/parser/tqf/lookup/name_lookup.h"
#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"
#include "compiler_core/parser/tqf/symbol_tbl/overload_sets.h"
#include "compiler_core/parser/tqf/types/type_identity.h"
#include "compiler_core/parser/tqf/types/type_settings.h"

#include <optional>

// The kind is tested as it stands, so a projection of a routine answers false;
// merge_lookup_results unwraps both symbols before asking.
bool is_function_like(const symbol_entry* symbol) {
  switch (symbol->kind) {
    case sk_member_function:
    case sk_routine:
    case sk_overloaded_function:
    case sk_function_template: return true;
    default: return false;
  }
}

namespace {

bool is_type_symbol(const symbol_entry* symbol) { return symbol->kind == sk_type || is_tag_kind(symbol->kind); }

bool has_c_linkage(const routine_entry* routine) {
  return ((routine->header.flags_a & header_linkage_bits) >> 4) == linkage_c;
}

/* The routines a function-like result stands for, projections resolved. */
template <typename Visit>
void for_each_routine(symbol_entry* symbol, Visit visit) {
  // A symbol that is no overload set is visited once, whatever its kind, so callers can pass a
  // variable or a type without testing for it first.
  symbol = unwrapped_symbol(symbol);
  if (symbol->kind != sk_overloaded_function) {
    visit(symbol);
    return;
  }
  for (symbol_entry* member = symbol->value.first_overload; member; member = member->next)
    visit(unwrapped_symbol(member));
}

// All three marks are needed: a set that belongs to a scope must not pass for one made here, or
// joining would add another namespace's routines to that scope's own set.
bool is_lookup_overload_set(const symbol_entry* symbol) {
  return symbol->kind == sk_overloaded_function && symbol->scope_number == -1 && (symbol->flags_c & sfc_in_no_chain);
}

void add_routines_to_lookup_set(symbol_entry* set, symbol_entry* routines) {
  for_each_routine(routines, [set](symbol_entry* routine) {
    // Joining {f1, f2} with {f2, f3} adds f3 alone, so a routine reached through two namespaces is
    // not offered twice.
    if (overload_set_contains(set, routine)) return;
    symbol_entry* member = make_namespace_projection(routine, routine->position, -1);
    member->flags_c |= sfc_in_overload_set;
    member->next = set->value.first_overload;
    set->value.first_overload = member;
  });
}

symbol_entry* joined_overload_set(symbol_entry* current, symbol_entry* candidate) {
  symbol_entry* set = current;
  // The first join copies `current` into a new set; later joins extend that set in place. With f
  // in namespaces A, B and C, the first merge builds a set of two and the second adds the third to
  // it.
  if (!is_lookup_overload_set(current)) {
    set = make_symbol(sk_overloaded_function, current->identifier, current->position);
    set->scope_number = -1;
    set->flags_c |= sfc_in_no_chain;
    add_routines_to_lookup_set(set, current);
  }
  add_routines_to_lookup_set(set, candidate);
  return set;
}

symbol_entry* ambiguous_result(symbol_entry* current) {
  if (current->kind == sk_namespace_projection && (current->flags_b & sfb_ambiguous)) return current;
  // The flag goes on a fresh projection and not on `current`, which other lookups can still find
  // as an unambiguous name.
  symbol_entry* projection = make_namespace_projection(current, current->position, -1);
  projection->scope_number = -1;
  projection->flags_b |= sfb_ambiguous;
  return projection;
}

/* A class (or enum) name and a non-type name: the non-type name hides the class name declared in
   its own scope; a tag lookup takes the class name. Null when neither hides the other. */
symbol_entry* tag_hiding_winner(symbol_entry* current, symbol_entry* candidate, uint32_t options) {
  // Kinds are read from the unwrapped symbols, but the winner is returned as it was passed in, so
  // a projection stays a projection.
  symbol_entry* a = unwrapped_symbol(current);
  symbol_entry* b = unwrapped_symbol(candidate);
  bool a_tag = is_tag_kind(a->kind);
  bool b_tag = is_tag_kind(b->kind);
  if (a_tag == b_tag) return nullptr;
  symbol_entry* other = a_tag ? b : a;
  if (is_type_symbol(other)) return nullptr;
  symbol_entry* tag = a_tag ? current : candidate;
  symbol_entry* non_type = a_tag ? candidate : current;
  if (options & lo_tag) return tag;
  // A struct and a function both named s in one namespace give the function; declared in two
  // different namespaces they give null, which the caller can turn into an ambiguity.
  return same_declaring_scope(a, b) ? non_type : nullptr;
}

}  // namespace

bool symbols_denote_same_entity(symbol_entry* a, symbol_entry* b, bool strict) {
  a = unwrapped_symbol(a);
  b = unwrapped_symbol(b);
  if (a == b) return true;
  // This comes before the kind comparison because a typedef and a class name differ in kind yet
  // can name one type.
  if (is_type_symbol(a) && is_type_symbol(b))
    return a->value.type && b->value.type && f_identical_types(a->value.type, b->value.type, 0);
  if (a->kind != b->kind) return false;
  switch (a->kind) {
    case sk_variable:
    // Without the null test, two variables that both lack an entry would count as the same one.
    case sk_static_data_member: return a->value.variable && a->value.variable == b->value.variable;
    case sk_routine:
    case sk_member_function: {
      routine_entry* x = a->value.routine;
      routine_entry* y = b->value.routine;
      if (!x || !y) return false;
      if (x == y) return true;
      return !strict && !type_language.gnu_cplusplus_mode && has_c_linkage(x) && has_c_linkage(y) &&
             a->identifier == b->identifier;
    }
    default: return false;
  }
}

bool overload_set_contains(symbol_entry* set, symbol_entry* symbol) {
  bool found = false;
  // An overload set passed as `symbol` matches none of the routines, since its kind differs from
  // theirs; duplicates between two sets are caught routine by routine in
  // add_routines_to_lookup_set.
  for_each_routine(set, [&](symbol_entry* routine) { found = found || symbols_denote_same_entity(routine, symbol, false); });
  return found;
}

bool same_declaring_scope(symbol_entry* a, symbol_entry* b) {
  // Members of namespaces and classes know their parent; a reopened namespace has scopes of
  // several numbers.
  auto scope_key = [](const symbol_entry* symbol) {
    return symbol->parent ? reinterpret_cast<uintptr_t>(symbol->parent) : uintptr_t(uint32_t(symbol->scope_number));
  };
  std::optional<uintptr_t> scope;
  bool same = true;
  auto visit = [&](symbol_entry* routine) {
    // The first routine visited fixes the scope for both walks, so a set drawn from two namespaces
    // fails whatever `b` is.
    if (!scope) scope = scope_key(routine);
    same = same && *scope == scope_key(routine);
  };
  for_each_routine(a, visit);
  for_each_routine(b, visit);
  return same;
}

symbol_entry* merge_lookup_results(symbol_entry* current, symbol_entry* candidate, uint32_t options) {
  if (!candidate) return current;
  if (!current) return candidate;
  // Ambiguity is final: later candidates can't replace or extend the result.
  if (current->kind == sk_namespace_projection && (current->flags_b & sfb_ambiguous)) return current;
  // The order of tests matters: a repeated entity must be dropped here, or one variable reached by
  // two paths would end as ambiguous below.
  if (overload_set_contains(current, candidate)) return current;
  symbol_entry* a = unwrapped_symbol(current);
  symbol_entry* b = unwrapped_symbol(candidate);
  if (is_function_like(a) && is_function_like(b)) return joined_overload_set(current, candidate);
  if (symbol_entry* winner = tag_hiding_winner(current, candidate, options)) return winner;
  // Still undecided here are pairs such as a variable and a typedef; under this option a type
  // candidate replaces a non-type result.
  if ((options & lo_ignore_fields) && is_type_symbol(b) && !is_type_symbol(a)) return candidate;
  if (b->kind == sk_undefined) return nullptr;
  return ambiguous_result(current);
}
