/* Reactivation and instantiation scopes. Namespaces are reactivated outermost first, classes
   after their enclosing classes and namespaces; an instantiation pushes a boundary whose
   parent is the file scope, so nothing of the block or class that happened to be open at the
   point of instantiation is visible, then the template's namespaces, then the instantiation
   scope that binds the template's parameters. */
#include "compiler_core/parser/tqf/scope_stk/reactivation.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/mem_manage/mem_manage.h"
#include "compiler_core/parser/tqf/scope_stk/pack_uses.h"
#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"
#include "compiler_core/parser/tqf/scope_stk/using_directives.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_traversal.h"

#include <algorithm>

// Replaceable hooks. The save runs when a push asks for lexer state and marks the entry; the
// restore runs only for a marked entry, so the calls pair up.
void (*save_lexical_state)() = [] { not_built_yet("push_template_instantiation_scope: lexical state"); };
void (*restore_lexical_state)() = [] { not_built_yet("pop_template_instantiation_scope: lexical state"); };

namespace {

// Linked through the enclosing field, which is otherwise free for use in a released record.
instantiation_record* free_records;

// Refers to whatever slot is on top at the time of the call, so call it again after a push or pop.
scope_stack_entry& top() { return scope_stack[scope_depth]; }

// Null for a namespace directly in the file scope, and for one without a symbol.
namespace_entry* enclosing_namespace(const namespace_entry* space) {
  symbol_entry* symbol = space->header.symbol;
  return symbol ? static_cast<namespace_entry*>(symbol->parent) : nullptr;
}

bool is_namespace_entry_kind(uint8_t kind) {
  return kind == sk_namespace || kind == sk_namespace_extension || kind == sk_namespace_reactivation;
}

/* The namespace in effect at the top of the lookup chain; null for the file scope. */
bool namespace_is_current(const namespace_entry* space) {
  // The first file or namespace entry along the parents decides; classes, blocks and boundaries
  // are passed over.
  for (int32_t depth = curr_scope_depth; depth >= 0; depth = scope_stack[depth].parent_depth) {
    const scope_stack_entry& entry = scope_stack[depth];
    if (entry.kind == sk_file) return space == nullptr;
    if (is_namespace_entry_kind(entry.kind)) return entry.assoc_namespace == space;
  }
  return space == nullptr;
}

void push_namespace_chain(namespace_entry* space, uint8_t kind) {
  namespace_entry* enclosing = enclosing_namespace(space);
  // Recurses until an enclosing namespace is already current, then pushes from there inwards. For
  // A::B::C seen from the file scope, A, B and C are pushed, with A and B marked so that popping C
  // takes them along. If A is current, only B and C are pushed.
  if (enclosing && !namespace_is_current(enclosing)) {
    push_namespace_chain(enclosing, kind);
    top().flags[7] |= sf7_pushed_for_nested_namespace;
  }
  push_namespace_scope(kind, space);
}

/* Pushes the chain, or counts one more use of the namespace already on top; answers whether
   the pop of the unit must take something back. */
bool push_or_reuse_namespace_chain(namespace_entry* space, uint8_t kind, bool force) {
  if (!space || !space->scope) diag_internal_error("push_namespace_scope: bad assoc_namespace ptr");
  scope_stack_entry& current = top();
  // A namespace definition's own entry can be reused for either kind; otherwise the kinds must
  // agree.
  bool same_on_top = (current.kind == sk_namespace || current.kind == kind) && current.assoc_namespace == space;
  if (same_on_top && !force) {
    // A reuse pushes nothing but still answers true, because the matching pop must take this count
    // back. With force set, a new entry is pushed even for the namespace on top.
    current.reuse_count += 1;
    return true;
  }
  int32_t before = scope_depth;
  push_namespace_chain(space, kind);
  return scope_depth != before;
}

/* Template declaration scopes pushed while a reactivation is built must not stand between
   the reactivated scopes and their parents. */
void template_declaration_bypass(int32_t top_before) {
  // Finds the lowest entry of the unbroken run of template declarations that ends at the old top.
  int32_t run_start = top_before;
  while (run_start > 0 && scope_stack[run_start - 1].kind == sk_template_declaration) --run_start;
  if (scope_stack[top_before].kind != sk_template_declaration) return;
  scope_stack_entry& first = scope_stack[run_start];
  scope_stack_entry& new_top = top();
  // Splices the new scopes in below the run. With the file scope at 0, a template declaration at 1
  // and a namespace newly pushed at 2, entry 2 gets parent 0, entry 1 gets parent 2 and lookup
  // starts at 1, giving the chain 1, 2, 0. When several scopes were pushed, the top one keeps the
  // entry beneath it as parent.
  new_top.parent_depth = scope_depth == top_before + 1 ? first.parent_depth : scope_depth - 1;
  first.parent_depth = scope_depth;
  curr_scope_depth = run_start;
}

// Undoes the splice once the reactivated scopes are gone: the template declaration on top would
// otherwise still have a popped entry as its parent. It is linked to the nearest entry below that
// is not a template declaration, and lookup starts at the top again.
void repair_after_template_declarations() {
  int32_t below = scope_depth;
  while (below >= 0 && scope_stack[below].kind == sk_template_declaration) --below;
  if (below == scope_depth) return;
  top().parent_depth = below;
  curr_scope_depth = scope_depth;
}

void pop_namespace_unit(uint8_t deepest_kind, const char* routine) {
  scope_stack_entry& current = top();
  // A range test that relies on the order of the scope kinds, from sk_namespace up to the deepest
  // kind the caller accepts.
  if (current.kind < sk_namespace || current.kind > deepest_kind) diag_internal_error(routine);
  // A reused entry is only counted down; it leaves the stack with the pop that finds the count at
  // 0.
  if (current.reuse_count > 0) {
    current.reuse_count -= 1;
    return;
  }
  // Copied before the pop, since the slot no longer belongs to this namespace afterwards.
  uint8_t kind = current.kind;
  namespace_entry* space = current.assoc_namespace;
  pop_scope();
  // The enclosing namespaces that were pushed for this one go with it.
  for (namespace_entry* enclosing = enclosing_namespace(space); enclosing; enclosing = enclosing_namespace(enclosing)) {
    scope_stack_entry& below = top();
    // A namespace definition's own extension of the same namespace stays.
    if (!(below.flags[7] & sf7_pushed_for_nested_namespace)) break;
    // An enclosing entry goes only if it is the expected namespace, of the same kind, and nobody
    // else has reused it.
    if (below.kind != kind || below.assoc_namespace != enclosing || below.reuse_count > 0) break;
    pop_scope();
  }
}

type_entry* enclosing_class_of(type_entry* class_type) { return class_of_scope(class_type->header.parent_scope); }

// Null when the class sits in the file scope or in any scope that is not a namespace.
namespace_entry* namespace_of_class(type_entry* class_type) {
  il_scope* parent = class_type->header.parent_scope;
  return parent && parent->kind == sk_namespace ? static_cast<namespace_entry*>(parent->assoc) : nullptr;
}

bool is_instance_class(const type_entry* class_type) {
  symbol_entry* symbol = class_type->header.symbol;
  return symbol && symbol->word2.class_info && symbol->word2.class_info->template_class;
}

void pop_until(int32_t depth) {
  while (scope_depth > depth) pop_scope();
}

// The call with false comes first and the one with true second. pop_class_reactivation_scope keeps
// the same order but pops its scopes between the two.
void rebuild_directives_from_top() {
  rebuild_using_directive_effects(scope_depth, false, 0);
  rebuild_using_directive_effects(scope_depth, true, 0);
}

/* The error value a parameter gets when its argument is missing. */
void* error_value_for(symbol_entry* parameter) {
  switch (parameter->kind) {
    case sk_type: return cached_error_type();
    case sk_constant: {
      // Gives the error constant the type of the parameter's present constant, or the error type
      // if it has none.
      constant_entry* constant = alloc_constant(ck_error);
      constant->type = parameter->value.constant ? parameter->value.constant->type : cached_error_type();
      return constant;
    }
    case sk_class_template: not_built_yet("bind_template_parameters: the error class template");
    default: diag_internal_error("bind_template_parameters: bad template parameter kind");
  }
}

// Yields the place that holds the parameter's current value, so the same helper serves for saving,
// binding and restoring. For a class template that place is the canonical symbol in its template
// information.
void*& value_slot(symbol_entry* parameter) {
  switch (parameter->kind) {
    case sk_type: return reinterpret_cast<void*&>(parameter->value.type);
    case sk_constant: return reinterpret_cast<void*&>(parameter->value.constant);
    case sk_class_template: return reinterpret_cast<void*&>(parameter->value.template_info->canonical_symbol);
    default: diag_internal_error("bind_template_parameters: bad template parameter kind");
  }
}

void bind_to(instantiation_record* record, template_arg_entry* args) {
  // All parameters are marked before the first is bound, and each mark is cleared as its
  // parameter's turn comes. bind_template_parameters does not save the value of a marked
  // parameter.
  for (instantiation_param* param = record->params; param; param = param->next)
    param->parameter->flags_b |= sfb_being_bound;
  template_arg_entry* argument = args;
  for (instantiation_param* param = record->params; param; param = param->next) {
    symbol_entry* parameter = param->parameter;
    parameter->flags_b &= uint8_t(~sfb_being_bound);
    // A pack parameter is bound to its first element; an expansion walks the others.
    template_arg_entry* value = argument ? slot_argument(argument) : nullptr;
    // A missing argument and an empty pack both end up with the error value. With parameters T, Ts
    // and the single argument int, T becomes int and Ts gets the error value.
    if (value) {
      bind_parameter_to_argument(parameter, value);
    } else {
      value_slot(parameter) = error_value_for(parameter);
    }
    // Once the arguments run out this stays null, and the remaining parameters get error values.
    if (argument) argument = argument_after_pack(argument);
  }
}

void restore_parameters(instantiation_record* record) {
  for (instantiation_param* param = record->params; param; param = param->next) {
    symbol_entry* parameter = param->parameter;
    // A class template parameter unbound stands for itself, so it is reset to its own symbol and
    // the saved value is not used.
    if (parameter->kind == sk_class_template) {
      parameter->value.template_info->canonical_symbol = parameter;
      parameter->value.template_info->bound_argument_extra = nullptr;
    } else {
      value_slot(parameter) = param->saved_value;
    }
    parameter->flags_b &= uint8_t(~sfb_being_bound);
  }
}

/* Marks the entries an instantiation pushed above `remembered`. */
void mark_instantiation_entries(int32_t remembered, const symbol_entry* symbol2, instantiation_record* record,
                                uint16_t options, int32_t outer_depth, int32_t value) {
  scope_stack_entry* lowest = nullptr;
  bool first = true;
  // Runs from the top down, so first refers to the topmost instantiation entry and lowest ends up
  // as the deepest one that was pushed.
  for (int32_t depth = scope_depth; depth > remembered; --depth) {
    scope_stack_entry& entry = scope_stack[depth];
    uint8_t kind = entry.kind;
    if (kind == sk_template_instantiation) {
      entry.flags[3] |= sf3_intermediate_instantiation;
      // Without symbol2 every new instantiation entry gets this flag; with it, the topmost one is
      // left out.
      if (!symbol2 || !first) entry.flags[7] |= sf7_last_instantiation;
      first = false;
      lowest = &entry;
    }
    bool resets_access = kind == sk_class || kind == sk_class_reactivation || kind == sk_function_body ||
                         kind == sk_routine_access ||
                         (kind == sk_template_instantiation && !(options & io_keep_access_scopes));
    // An access scope saved from at or below the old top belongs to the point of instantiation, so
    // it is replaced by -1. io_keep_access_scopes exempts instantiation entries only.
    if (resets_access && entry.saved_access_scope_depth <= remembered) entry.saved_access_scope_depth = -1;
  }
  if (lowest) {
    // All entries were marked intermediate in the loop; the lowest is the real start of the
    // instantiation, where ccsict ends its search, and it alone records the outer depth.
    lowest->flags[3] &= uint8_t(~sf3_intermediate_instantiation);
    lowest->outer_instantiation_depth = outer_depth;
    lowest->instantiation_value = value;
  }
  // With this option set, record must not be null: its scope number is read below.
  if (!(options & io_hide_above_template)) return;
  bool above = false;
  for (int32_t depth = 0; depth <= scope_depth; ++depth) {
    scope_stack_entry& entry = scope_stack[depth];
    // Tested before above is set, so the template's own scope stays visible and hiding begins with
    // the next entry. Instantiation entries are never hidden, and nothing is hidden if no entry
    // has the record's number.
    if (above && entry.kind != sk_template_instantiation) entry.flags[7] |= sf7_hidden_by_instantiation;
    if (entry.number == record->template_scope_number) above = true;
  }
}

}  // namespace

// An ordinary argument is its own slot. A pack start yields the first flagged element after it, or
// null when the pack is empty.
template_arg_entry* slot_argument(template_arg_entry* slot) {
  if (slot->kind != tak_pack_start) return slot;
  template_arg_entry* first = slot->next;
  return first && (first->flags & taf_pack_element) ? first : nullptr;
}

// Skips whatever elements follow the slot. In the list int, pack start, char, long, bool, int
// leads to the pack start, and the pack start leads to bool when only char and long are flagged.
template_arg_entry* argument_after_pack(template_arg_entry* slot) {
  template_arg_entry* argument = slot->next;
  while (argument && (argument->flags & taf_pack_element)) argument = argument->next;
  return argument;
}

// Takes a single argument or pack element. A pack start is not accepted and ends in the internal
// error, so callers go through slot_argument first.
void bind_parameter_to_argument(symbol_entry* parameter, template_arg_entry* argument) {
  switch (argument->kind) {
    case tak_type:
    case tak_nontype: value_slot(parameter) = argument->value[0]; break;
    case tak_template: {
      // The argument holds the IL entry of the template; the parameter stands for its symbol.
      auto templ = static_cast<template_entry*>(argument->value[0]);
      // A template argument without an entry leaves the parameter with a null symbol. The extra
      // value is set along with the symbol, and restore_parameters clears it again.
      parameter->value.template_info->canonical_symbol = templ ? templ->header.symbol : nullptr;
      parameter->value.template_info->bound_argument_extra = argument->extra;
      break;
    }
    default: diag_internal_error("bind_template_parameters: bad template argument kind");
  }
}

// Pairs with pop_namespace_extension_scope, also when the namespace was merely reused. Template
// declarations on the stack are not spliced here, unlike in the reactivation form.
void push_namespace_extension_chain(namespace_entry* space, bool force) {
  push_or_reuse_namespace_chain(space, sk_namespace_extension, force);
}

void push_namespace_reactivation_chain(namespace_entry* space, bool force) {
  int32_t top_before = scope_depth;
  // The depth is compared as well because a reuse also answers true, and with nothing pushed there
  // is nothing to splice.
  if (push_or_reuse_namespace_chain(space, sk_namespace_reactivation, force) && scope_depth != top_before)
    template_declaration_bypass(top_before);
}

// Pushes the namespaces inside stop, outermost first, and only the first of them gets the given
// parent. For A::B::C with stop at A, B is pushed with that parent and C follows on top. With a
// null stop the chain starts at the outermost namespace.
void push_namespace_extensions_for_instantiation(namespace_entry* space, namespace_entry* stop, int32_t parent) {
  namespace_entry* enclosing = enclosing_namespace(space);
  bool outermost = enclosing == stop || !enclosing;
  if (!outermost) push_namespace_extensions_for_instantiation(enclosing, stop, parent);
  push_namespace_scope(sk_namespace_extension, space);
  if (outermost) top().parent_depth = parent;
}

void pop_namespace_extension_scope() {
  pop_namespace_unit(sk_namespace_extension, "pop_namespace_extension_scope: entry not namespace extension");
}

void pop_namespace_reactiveation_scope() {
  pop_namespace_unit(sk_namespace_reactivation, "pop_namespace_reactiveation_scope: entry not reactivation extension");
  // The template declaration now on top may have had the popped namespace as its parent.
  if (top().kind == sk_template_declaration) repair_after_template_declarations();
}

void push_single_class_reactivation_scope(type_entry* class_type) {
  // Typedefs are looked through first; the class must already have its scope, whose number the new
  // entry takes.
  il_scope* scope = f_skip_typerefs(class_type)->class_type.supplement->scope;
  if (!scope) diag_internal_error("push_single_class_reactivation_scope: NULL assoc_scope");
  push_scope_full(scope->entity_number, sk_class_reactivation, class_type, nullptr, nullptr, nullptr, nullptr, nullptr,
                  nullptr, nullptr, 0);
}

// Enclosing classes go first, and the result is the depth just below the outermost class. For
// N::A::B from a file scope at depth 0, N lands at 1, A at 2 and B at 3, and the result is 1. The
// caller stores it as the depth to which the classes are popped; N is then popped separately.
int32_t push_class_reactivation_with_parents(type_entry* class_type, bool use_extensions, bool force) {
  int32_t reached;
  bool namespaces_pushed = false;
  if (type_entry* enclosing = enclosing_class_of(class_type)) {
    reached = push_class_reactivation_with_parents(enclosing, use_extensions, force);
    // Hands the mark on from the enclosing class, because the pop looks at the flags of the
    // topmost class only.
    namespaces_pushed = top().flags[7] & sf7_reactivated_namespaces;
  } else {
    if (namespace_entry* space = namespace_of_class(class_type)) {
      uint8_t kind = use_extensions ? sk_namespace_extension : sk_namespace_reactivation;
      int32_t top_before = scope_depth;
      // Also true when the namespace was just counted once more, so that the pop gives the count
      // back.
      namespaces_pushed = push_or_reuse_namespace_chain(space, kind, force);
      if (!use_extensions && scope_depth != top_before) template_declaration_bypass(top_before);
    }
    // The namespaces stay below the unit: their pop counts reuses (reuse_count).
    reached = scope_depth;
  }
  push_single_class_reactivation_scope(class_type);
  if (namespaces_pushed) top().flags[7] |= sf7_reactivated_namespaces;
  return reached;
}

scope_stack_entry* push_class_and_template_reactivation_scope_full(type_entry* class_type, bool with_template_context,
                                                                   bool use_extensions, bool force) {
  type_entry* skipped = f_skip_typerefs(class_type);
  if (!skipped->header.symbol)
    diag_internal_error("push_class_and_template_reactivation_scope_full: class type has NULL assoc_info");
  int32_t depth_before = scope_depth;
  int32_t access_before = access_scope_depth;
  // Both branches push the same scopes; an instance of a class template differs only when its
  // template context is asked for as well.
  if (is_instance_class(skipped)) {
    if (with_template_context) not_built_yet("reactivate_template_context");
    depth_before = push_class_reactivation_with_parents(skipped, use_extensions, force);
  } else {
    depth_before = push_class_reactivation_with_parents(skipped, use_extensions, force);
  }
  // These two values are what pop_class_reactivation_scope works from. The depth is that below the
  // classes, not the depth at entry, since namespaces may have been pushed in between.
  top().orig_depth = depth_before;
  top().saved_access_scope_depth2 = access_before;
  return &top();
}

scope_stack_entry* push_class_and_template_reactivation_scope(type_entry* class_type, bool force) {
  return push_class_and_template_reactivation_scope_full(class_type, false, false, force);
}

scope_stack_entry* push_class_reactivation_scope_with_options(type_entry* class_type, bool use_extensions, bool force) {
  return push_class_and_template_reactivation_scope_full(class_type, false, use_extensions, force);
}

void pop_class_reactivation_scope() {
  scope_stack_entry& unit = top();
  // An entry that no push has completed still has -1 here, so popping the wrong kind of scope is
  // caught.
  if (unit.orig_depth == -1) diag_internal_error("pop_class_reactivation_scope: invalid orig_depth");
  int32_t orig_depth = unit.orig_depth;
  int32_t saved_access = unit.saved_access_scope_depth2;
  // Depth, access scope and flags are all copied first, as the entry that holds them is about to
  // be popped.
  uint8_t flags = unit.flags[7];
  // Runs while the classes are still on the stack; its counterpart runs after they have gone,
  // against the scopes that remain.
  rebuild_using_directive_effects(scope_depth, false, 0);
  pop_until(orig_depth);
  rebuild_using_directive_effects(scope_depth, true, 0);
  // In this mode no namespace is popped. The second mode flag adds the relinking of a template
  // declaration left on top.
  if (flags & sf7_reactivation_mode_1) {
    if ((flags & sf7_reactivation_mode_2) && top().kind == sk_template_declaration) repair_after_template_declarations();
  } else if (flags & sf7_reactivated_namespaces) {
    // The kind on top tells which pop applies. A plain sk_namespace entry is a definition's own
    // scope that was reused, and its pop only lowers the count.
    if (top().kind == sk_namespace_extension || top().kind == sk_namespace)
      pop_namespace_extension_scope();
    else
      pop_namespace_reactiveation_scope();
  }
  // Set after all the pops, so the value from before the push is the one that stays.
  access_scope_depth = saved_access;
}

// Pushes just the instantiation entry, with no boundary and no namespaces, so the scopes already
// open remain its surroundings. It fills in the fields that pop_template_instantiation_scope
// reads. A null record is allowed and gives the scope number -1.
void push_instantiation_scope_entry(instantiation_record* record, template_arg_entry* template_args, uint16_t options,
                                    type_entry* assoc_type, routine_entry* assoc_routine, symbol_entry* symbol1,
                                    symbol_entry* symbol2) {
  // Both depths are read before the push, which moves them.
  int32_t depth_below = scope_depth;
  int32_t access_before = access_scope_depth;
  push_scope_full(record ? record->template_scope_number : -1, sk_template_instantiation, assoc_type, assoc_routine,
                  nullptr, symbol1, symbol2, template_args, record, nullptr, options);
  top().outer_instantiation_depth = depth_below;
  top().orig_depth = depth_below;
  top().saved_access_scope_depth2 = access_before;
}

bool push_template_instantiation_scope(instantiation_record* record, type_entry* assoc_type,
                                       routine_entry* assoc_routine, symbol_entry* symbol1, symbol_entry* symbol2,
                                       template_arg_entry* template_args, bool save_lexer_state, uint16_t options) {
  // The state at entry is kept aside: the pop goes back to this depth, and the access scope is put
  // back with it.
  const int32_t remembered = scope_depth;
  const int32_t access_before = access_scope_depth;
  const bool instantiation_in_progress = instantiation_scope_depth != -1;
  // The function or block open at the point of instantiation must not count as the surroundings of
  // the template.
  in_local_context = 0;
  function_scope_depth = -1;
  curr_function_il_scope = nullptr;
  // When symbol2 is given but is not a template, no instantiation scope is pushed, only the scopes
  // around it.
  bool pushes_instantiation = !symbol2 || symbol2->kind == sk_class_template || symbol2->kind == sk_function_template;
  // A member of the class already being instantiated can stay within the open scopes, so the
  // boundary and the namespaces are left out. The option, the flag on the top entry and the
  // membership must all hold.
  bool in_context = symbol2 && (top().flags[2] & sf2_template_definition_context) && (options & io_in_context) &&
                    is_member_of_instantiated_class(symbol2);
  int32_t declarative_namespace = namespace_scope_depth;
  if (!in_context) {
    symbol_entry* templ = symbol2 ? symbol2 : symbol1;
    // The parent of a class member is a class, so it may not be read as a namespace; space stays
    // null for members.
    bool class_member = templ && (templ->flags_a & sfa_class_member);
    auto space = templ && !class_member ? static_cast<namespace_entry*>(templ->parent) : nullptr;
    push_scope_full(-1, sk_instantiation_boundary, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                    nullptr, 0);
    const int32_t boundary = scope_depth;
    if (class_member) {
      // A member template's instance sees its class's members, and the namespaces around it.
      int32_t reached = push_class_reactivation_with_parents(static_cast<type_entry*>(templ->parent), true, true);
      // If the class brought no namespaces, the depth reached is the boundary itself, and
      // declarations belong to the file scope at 0.
      declarative_namespace = reached == boundary ? 0 : reached;
    } else if (space && (space != scope_stack[namespace_scope_depth].assoc_namespace || instantiation_in_progress)) {
      push_namespace_chain(space, sk_namespace_extension);
      if (scope_depth == boundary) diag_internal_error("push_template_instantiation_scope: no namespace pushed");
      // Links the outermost pushed namespace straight to the file scope. With the boundary at 5
      // and A::B pushed as 6 and 7, entry 6 gets parent 0.
      scope_stack[boundary + 1].parent_depth = 0;
    }
    if (!class_member) declarative_namespace = space ? scope_depth : 0;
    decl_scope_depth = declarative_namespace;
  }
  if (pushes_instantiation) {
    push_scope_full(record ? record->template_scope_number : -1, sk_template_instantiation, assoc_type, assoc_routine,
                    nullptr, symbol1, symbol2, template_args, record, nullptr, options);
  }
  if (in_context) {
    // Marked intermediate so that ccsict searches past this entry to the class around it.
    top().flags[3] |= sf3_intermediate_instantiation;
  } else {
    // The outer depth is recorded only for an instantiation nested in another; otherwise it is -1.
    mark_instantiation_entries(remembered, symbol2, record, options, instantiation_in_progress ? remembered : -1, 0);
    // The entry and the global must agree, and both are set before the using directives are
    // rebuilt.
    top().namespace_scope_depth_here = namespace_scope_depth = declarative_namespace;
    rebuild_directives_from_top();
  }
  // Nothing is pushed when the context is kept and symbol2 is not a template. The caller must
  // allow that with io_no_depth_change_ok, and the result tells it what happened.
  bool grew = scope_depth != remembered;
  if (!grew && !(options & io_no_depth_change_ok))
    diag_internal_error("push_template_instantiation_scope: scope depth did not change");
  top().orig_depth = remembered;
  top().saved_access_scope_depth2 = access_before;
  if (save_lexer_state) {
    // The mark goes on the top entry, which is where pop_template_instantiation_scope looks for
    // it.
    save_lexical_state();
    top().flags[7] |= sf7_lexer_state_saved;
  }
  return grew;
}

void pop_template_instantiation_scope() {
  scope_stack_entry& unit = top();
  // The access scope saved at the push cannot lie above the depth the stack had then, so a smaller
  // depth means the entry was not set up by a matching push.
  if (unit.orig_depth == -1 || unit.orig_depth < unit.saved_access_scope_depth2)
    diag_internal_error("pop_template_instantiation_scope: invalid orig_depth");
  // Must precede the pops, because the mark is in the entry being removed.
  if (unit.flags[7] & sf7_lexer_state_saved) restore_lexical_state();
  int32_t saved_access = unit.saved_access_scope_depth2;
  pop_until(unit.orig_depth);
  // Comes after the pops, for which the saved value was copied out of the entry.
  access_scope_depth = saved_access;
  rebuild_directives_from_top();
}

void push_function_template_instantiation_scope(symbol_entry* template_symbol) {
  // The symbol is only checked, not handed on: the scope is pushed with an empty record and with
  // no symbols or arguments. The record belongs to this scope until
  // pop_function_template_instantiation_scope frees it.
  if (template_symbol->kind != sk_class_template && template_symbol->kind != sk_function_template)
    diag_internal_error("push_function_template_instantiation_scope: not a template");
  push_template_instantiation_scope(alloc_instantiation_record(), nullptr, nullptr, nullptr, nullptr, nullptr, true,
                                    0x1004);
  if (instantiation_scope_depth >= 0) scope_stack[instantiation_scope_depth].flags[7] |= sf7_last_instantiation;
}

void pop_function_template_instantiation_scope() {
  // The record is fetched while its entry still exists and freed only after the pop, when that
  // entry no longer refers to it.
  auto record = static_cast<instantiation_record*>(scope_stack[instantiation_scope_depth].instantiation_info);
  pop_template_instantiation_scope();
  free_instantiation_record(record);
}

instantiation_record* current_template_scope(bool innermost) {
  const scope_stack_entry* found = nullptr;
  if (innermost) {
    // The instantiation wins only if it is at least as deep as the innermost template declaration
    // and is in a definition context; otherwise the declaration is used.
    bool instantiation = instantiation_scope_depth >= 0 && instantiation_scope_depth >= template_decl_scope_depth &&
                         (scope_stack[instantiation_scope_depth].flags[2] & sf2_template_definition_context);
    int32_t depth = instantiation ? instantiation_scope_depth : template_decl_scope_depth;
    if (depth >= 0) found = &scope_stack[depth];
  } else {
    // Follows the parents to the end and keeps the last match, the same search for the outermost
    // scope that template_scope_entry makes.
    for (int32_t depth = std::max(instantiation_scope_depth, template_decl_scope_depth); depth >= 0;
         depth = scope_stack[depth].parent_depth) {
      const scope_stack_entry& entry = scope_stack[depth];
      if (entry.kind == sk_template_declaration ||
          (entry.kind == sk_template_instantiation && (entry.flags[2] & sf2_template_definition_context)))
        found = &entry;
    }
  }
  // Callers get a record or an internal error, never null.
  if (!found) diag_internal_error("current_template_scope: no template scope");
  if (!found->instantiation_info) diag_internal_error("current_template_scope: no instantiation record");
  return static_cast<instantiation_record*>(found->instantiation_info);
}

// Replaces a lookup result that names a class template by the symbol of the instance whose scope
// is open. Inside the class X<int>, the template X becomes X<int>. The result is changed only when
// the answer is true.
bool ccsict(symbol_entry** lookup_result) {
  symbol_entry* found = unwrapped_symbol(*lookup_result);
  // A type name is first traced to its class's symbol; if that is not a class template either, the
  // search is not made.
  if (found->kind == sk_type && found->value.type) {
    type_entry* named = f_skip_typerefs(found->value.type);
    if (is_class_kind(named->kind) && named->header.symbol) found = named->header.symbol;
  }
  if (found->kind != sk_class_template) return false;
  for (int32_t depth = scope_depth; depth >= 0 && (class_scope_count > 0 || instantiation_scope_depth != -1);
       --depth) {
    const scope_stack_entry& entry = scope_stack[depth];
    // Classes beyond the start of the current instantiation belong to its surroundings and are not
    // considered, while intermediate entries are passed.
    if (entry.kind == sk_template_instantiation && !(entry.flags[3] & sf3_intermediate_instantiation)) break;
    if (entry.kind != sk_class && entry.kind != sk_class_reactivation) continue;
    if (!entry.assoc_type) diag_internal_error("ccsict: assoc_type is NULL");
    symbol_entry* class_symbol = f_skip_typerefs(entry.assoc_type)->header.symbol;
    class_symbol_supplement* info = class_symbol ? class_symbol->word2.class_info : nullptr;
    // The search goes from the top down, so with nested instances of one template the innermost is
    // chosen.
    if (info && info->template_class && unwrapped_symbol(info->template_class) == found) {
      *lookup_result = class_symbol;
      return true;
    }
  }
  return false;
}

bool is_member_of_instantiated_class(const symbol_entry* symbol) {
  for (int32_t depth = curr_scope_depth; depth >= 0; depth = scope_stack[depth].parent_depth) {
    const scope_stack_entry& entry = scope_stack[depth];
    // A function body or the current instantiation scope ends the search before any class further
    // out is reached.
    if (entry.kind == sk_function_body || depth == instantiation_scope_depth) return false;
    if (entry.kind != sk_class && entry.kind != sk_class_reactivation) continue;
    // The nearest class settles the answer; its enclosing classes are not tried.
    return (symbol->flags_a & sfa_class_member) && symbol->parent == entry.assoc_type;
  }
  return false;
}

void clear_hidden_by_instantiation() {
  // Clears the mark set by mark_instantiation_entries, but only on the current lookup chain;
  // entries off that chain keep theirs.
  for (int32_t depth = curr_scope_depth; depth >= 0; depth = scope_stack[depth].parent_depth)
    scope_stack[depth].flags[7] &= uint8_t(~sf7_hidden_by_instantiation);
}

void bind_template_parameters(int32_t depth) {
  const scope_stack_entry& entry = scope_stack[depth];
  auto record = static_cast<instantiation_record*>(entry.instantiation_info);
  if (!record) return;
  // The value is saved only while none is stored, so a nested instantiation with the same record
  // does not replace the original value with the outer binding.
  for (instantiation_param* param = record->params; param; param = param->next)
    if (!(param->parameter->flags_b & sfb_being_bound) && !param->saved_value)
      param->saved_value = value_slot(param->parameter);
  bind_to(record, static_cast<template_arg_entry*>(entry.template_args));
}

// If the same record is bound with int at depth 3 and with char at depth 7, unbinding 7 binds int
// again, and unbinding 3 restores the saved values.
void unbind_template_parameters(int32_t depth) {
  auto record = static_cast<instantiation_record*>(scope_stack[depth].instantiation_info);
  if (!record) return;
  // A nested instantiation of the same level hands the parameters back to the outer one.
  for (int32_t below = depth - 1; below >= 0; --below) {
    const scope_stack_entry& outer = scope_stack[below];
    if (outer.kind == sk_template_instantiation && outer.instantiation_info == record) {
      bind_to(record, static_cast<template_arg_entry*>(outer.template_args));
      return;
    }
  }
  restore_parameters(record);
}

instantiation_record* alloc_instantiation_record() {
  instantiation_record* record = free_records;
  if (record)
    free_records = reinterpret_cast<instantiation_record*>(record->enclosing);
  else
    record = static_cast<instantiation_record*>(alloc_in_region(0, sizeof(instantiation_record)));
  *record = {};
  // Means no template scope, the same number that the pushes use when they are given no record.
  record->template_scope_number = -1;
  return record;
}

// No scope entry may still refer to the record, as its link is overwritten here and the next
// allocation clears it.
void free_instantiation_record(instantiation_record* record) {
  record->enclosing = free_records;
  free_records = record;
}

void reactivation_one_time_init() { free_records = nullptr; }
