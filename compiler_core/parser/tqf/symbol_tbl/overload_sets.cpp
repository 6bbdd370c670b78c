/* Overload sets. A set takes the place of the first routine of its name in the identifier
   chain, the scope's symbol list and its name-lookup table; the routines hang off the set
   through their name-chain links. */
#include "compiler_core/parser/tqf/symbol_tbl/overload_sets.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"
#include "compiler_core/parser/tqf/scope_stk/using_directives.h"
#include "compiler_core/parser/tqf/symbol_tbl/declare.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/types.h"

namespace {

void push_member(symbol_entry* set, symbol_entry* member) {
  member->next = set->value.first_overload;
  set->value.first_overload = member;
  member->flags_c |= sfc_in_overload_set;
}

struct scope_of_symbol {
  scope_pointers_block* block;
  uint8_t kind;
};

scope_of_symbol scope_holding(const symbol_entry* existing, bool namespace_scope, namespace_entry* namespace_value) {
  if (namespace_scope) {
    if (namespace_value)
      return {&namespace_value->header.symbol->word2.namespace_info->pointers, sk_namespace};
    return {pointers_block_of(scope_stack[0]), sk_file};
  }
  if (existing->flags_b & sfb_on_extern_chain) {
    int32_t depth = using_declaration_scope_depth();
    return {pointers_block_of(scope_stack[depth]), scope_stack[depth].kind};
  }
  if (existing->flags_a & sfa_class_member) {
    type_entry* class_type = static_cast<type_entry*>(existing->parent);
    return {&class_type->header.symbol->word2.class_info->pointers, sk_class};
  }
  for (int32_t depth = decl_scope_depth; depth >= 0; --depth)
    if (scope_stack[depth].number == existing->scope_number)
      return {pointers_block_of(scope_stack[depth]), scope_stack[depth].kind};
  assertion_failed("add_symbol_to_overload_list:", "scope of symbol not found");
}

/* The set takes `existing`'s class or namespace membership. */
void copy_membership(symbol_entry* set, const symbol_entry* existing) {
  if (existing->flags_a & sfa_class_member) {
    type_entry* class_type = static_cast<type_entry*>(existing->parent);
    if (!class_type || !is_class_kind(f_skip_typerefs(class_type)->kind))
      assertion_failed("add_symbol_to_overload_list:", "member of a non-class");
    set->flags_a |= sfa_class_member;
  }
  set->parent = existing->parent;
}

/* A set standing for a symbol of the extern-and-using family takes its declaration flags, so
   that it stays in that family and on the chains the symbol was on. */
void copy_overload_flags(symbol_entry* set, const symbol_entry* existing) {
  set->flags_b = uint8_t((set->flags_b & 0x07) | (existing->flags_b & 0xF8));
  set->flags_c = uint8_t((set->flags_c & ~0x0F) | (existing->flags_c & 0x0F));
}

}  // namespace

symbol_entry* add_symbol_to_overload_list(symbol_entry* added, symbol_entry* existing, bool namespace_scope,
                                          namespace_entry* namespace_value) {
  if (existing->kind == sk_overloaded_function) {
    push_member(existing, added);
    return existing;
  }
  scope_of_symbol scope = scope_holding(existing, namespace_scope, namespace_value);
  symbol_entry* set = make_symbol(sk_overloaded_function, existing->identifier, existing->position);
  set->scope_number = existing->scope_number;
  set->sequence_number = existing->sequence_number;
  set->flags_d |= sfd_hidden_by_using_function;
  copy_membership(set, existing);
  bool extern_family = existing->flags_b & sfb_on_extern_chain;
  if (extern_family) copy_overload_flags(set, existing);
  if (!(existing->flags_c & sfc_in_no_chain)) {
    identifier_entry* identifier = existing->identifier;
    bool replaced = false;
    if (extern_family) {
      replaced = replace_symbol_in_chain(identifier->extern_and_using, existing, set);
    } else {
      // A closed namespace's names stay on the active chains, so either chain may hold it.
      symbol_entry*& chain = (scope.block->closed & 1) ? identifier->inactive : identifier->active;
      symbol_entry*& other = (scope.block->closed & 1) ? identifier->active : identifier->inactive;
      replaced = replace_symbol_in_chain(chain, existing, set) || replace_symbol_in_chain(other, existing, set);
    }
    if (!replaced) diag_internal_error("add_symbol_to_overload_list: symbol not in symbol header list");
  }
  existing->next = nullptr;
  replace_symbol_in_scope(scope.block, scope.kind, existing, set);
  set->value.first_overload = existing;
  existing->flags_c |= sfc_in_overload_set;
  push_member(set, added);
  return set;
}

symbol_entry* make_overload_set_member(id_locator* locator, uint8_t kind, symbol_entry* existing, bool in_class,
                                       symbol_entry** overload_set) {
  symbol_entry* symbol = make_symbol(kind, locator->identifier, locator->position);
  symbol->scope_number = existing->scope_number;
  locator->name_flags &= uint8_t(~lnf_declared);
  locator->specific_symbol = symbol;
  bool constructor = (existing->kind == sk_member_function || existing->kind == sk_routine) && existing->value.routine &&
                     existing->value.routine->special_kind == rsk_constructor;
  if ((existing->flags_a & sfa_class_member) && !in_class && constructor) {
    diag_error_at(ec_class_and_member_function_name_conflict, &locator->position);
    locator->state_flags |= lsf_erroneous;
    symbol->flags_a |= sfa_not_entered;
    *overload_set = nullptr;
    return symbol;
  }
  bool namespace_member = existing->parent && !(existing->flags_a & sfa_class_member);
  *overload_set = add_symbol_to_overload_list(
      symbol, existing, namespace_member, namespace_member ? static_cast<namespace_entry*>(existing->parent) : nullptr);
  return symbol;
}

void remove_from_overload_set(symbol_entry* member, symbol_entry* overload_set) {
  for (symbol_entry** link = &overload_set->value.first_overload; *link; link = &(*link)->next) {
    if (*link != member) continue;
    *link = member->next;
    member->next = nullptr;
    return;
  }
  assertion_failed("remove_from_overload_set:", "member not in set");
}

symbol_entry* remove_hidden_overloads(symbol_entry* existing, const std::function<bool(symbol_entry*)>& hidden) {
  if (existing->kind != sk_overloaded_function) {
    if (!hidden(existing)) return existing;
    remove_symbol(existing);
    return nullptr;
  }
  for (symbol_entry* member = existing->value.first_overload; member;) {
    symbol_entry* next = member->next;
    if (hidden(member)) remove_from_overload_set(member, existing);
    member = next;
  }
  return existing;
}

symbol_entry* make_namespace_projection(symbol_entry* symbol, const source_position& position, int32_t depth) {
  symbol_entry* projection = make_symbol(sk_namespace_projection, symbol->identifier, position);
  copy_symbol_target(projection, symbol, depth);
  return projection;
}

void copy_symbol_target(symbol_entry* projection, symbol_entry* symbol, int32_t depth) {
  projection->value.projected = unwrapped_symbol(symbol);
  if (depth != -1) projection->scope_number = scope_stack[depth].number;
  projection->sequence_number = declaration_sequence_number++;
}

symbol_entry* enter_namespace_projection(symbol_entry* symbol, id_locator* locator, int32_t depth, bool quiet) {
  symbol_entry* projection = make_namespace_projection(symbol, locator->position, depth);
  if (locator->state_flags & lsf_erroneous) projection->flags_a |= sfa_not_entered;
  locator->name_flags &= uint8_t(~lnf_declared);
  locator->specific_symbol = projection;
  enter_and_link_symbol(projection, depth, quiet);
  return projection;
}

std::vector<symbol_entry*> overload_members(symbol_entry* symbol) {
  std::vector<symbol_entry*> members;
  bool overloaded = symbol && symbol->kind == sk_overloaded_function;
  for (symbol_entry* member = overloaded ? symbol->value.first_overload : symbol; member;
       member = overloaded ? member->next : nullptr)
    members.push_back(member);
  return members;
}

std::vector<routine_entry*> member_function_routines(symbol_entry* symbol) {
  std::vector<routine_entry*> routines;
  for (symbol_entry* member : overload_members(symbol))
    if (member->kind == sk_member_function) routines.push_back(member->value.routine);
  return routines;
}
