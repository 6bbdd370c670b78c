/* Temporaries of full expressions: making their records, looking up the destructors of class
   temporaries and finishing the lifetime of a full expression. */
#include "compiler_core/parser/tqf/exprutil/temporaries.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/error/fe_messages.h"
#include "compiler_core/parser/tqf/error/error.h"
#include "compiler_core/parser/tqf/exprutil/expr_stack.h"
#include "compiler_core/parser/tqf/exprutil/temporaries_order.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/il/object_lifetimes.h"
#include "compiler_core/parser/tqf/il/type_constructors.h"
#include "compiler_core/parser/tqf/il/unit_services.h"
#include "compiler_core/parser/tqf/il_walk/expr_traversal.h"
#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"
#include "compiler_core/parser/tqf/symbol_tbl/special_members.h"
#include "compiler_core/parser/tqf/templates/class_instantiation.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"

namespace {

/* The number of records added to the current lifetime since the entry was pushed. */
int32_t temporaries_since_mark() {
  // Walks from the head of the destruction list, where the newest record sits, and stops at the
  // mark saved in the entry. With a null mark the whole list is counted. expr_stack is read
  // unchecked, so the caller must test it first.
  if (!curr_object_lifetime) return 0;
  int32_t count = 0;
  for (dynamic_init* record = curr_object_lifetime->destructions; record && record != expr_stack->lifetime_init_mark;
       record = record->destruction_link)
    ++count;
  return count;
}

/* The destruction of a temporary is wanted once its expression marks uses, and registered
   with the current lifetime once it is evaluated. */
void bind_temporary_destruction(dynamic_init* record) {
  // Where uses are not marked, the record stays without the wanted flag and without a lifetime, so
  // nothing will destroy it.
  if (!expr_stack || !expr_stack->marks_use) return;
  // Binding comes before the lifetime lookup below, which reads the lifetime this call sets. In an
  // unevaluated operand the record is marked as wanted but joins no list.
  if (expr_stack->evaluated) bind_lifetime_and_add_destruction(record, false, false);
  record->flags[0] |= dif0_destruction_wanted;
  object_lifetime* lifetime = lifetime_of_dynamic_init(record);
  if (lifetime && lifetime->kind == olk_global_static) record->flags[0] |= tif_bound_to_statement_lifetime;
}

}  // namespace

// Conditional is decided here, from the state of the entry at creation. A copied record does not
// pass through here, so bind_copied_temporaries repeats the test.
dynamic_init* alloc_temp_dynamic_init(uint8_t kind) {
  dynamic_init* record = alloc_dynamic_init(kind);
  if (expr_stack && expr_stack->in_skipped_operand) record->flags[0] |= tif_conditional;
  return record;
}

// Fills in record->routine and nothing else; binding is left to bind_temporary_destruction.
// Outside C++, or for a class without a symbol or class_info, the routine is left as it was.
void lookup_temporary_destructor(dynamic_init* record, type_entry* type, const source_position& position) {
  if (!cplusplus_mode()) return;
  if (!type_is_class(type)) assertion_failed("lookup_temporary_destructor:", "not a class type");
  // A call may return an instance no use has defined yet: its destructor is declared by the
  // definition.
  f_instantiate_template_class(type);
  if (expr_stack && expr_stack->defer_destructor_lookup)
    not_built_yet("lookup_temporary_destructor: deferred destructor lookups");
  // Read after the instantiation above, because class_info may not exist until the class is
  // defined.
  symbol_entry* symbol = f_skip_typerefs(type)->header.symbol;
  if (!symbol || !symbol->word2.class_info) return;
  bool suppressed = expr_errors_suppressed();
  bool error = false;
  // With errors suppressed, a failed lookup comes back through the flag and is recorded on the
  // expression below. Otherwise null is passed and `error` stays false.
  record->routine = destructor_for(type, &position, suppressed ? &error : nullptr);
  if (error) mark_expr_error_suppressed();
}

expr_node* make_temporary_reference_node(type_entry* type, dynamic_init* record, bool lvalue,
                                         bool value_initialization) {
  expr_node* node = alloc_expr_node(enk_dynamic_init);
  // Going through a pointer type and back yields the object's type as a pointer to it would see
  // it, which may differ from `type` itself. An lvalue node keeps that type, any other node takes
  // its rvalue form.
  type_entry* object_type = type_pointed_to(make_pointer_type(type, true, false));
  node->type = lvalue ? object_type : rvalue_type(object_type);
  if (lvalue) node->flags |= enf_lvalue;
  // The bit is written in both cases, so a record that already carried it from an earlier use does
  // not keep a stale value.
  if (value_initialization) record->flags[1] |= dif1_value_initialization;
  else record->flags[1] &= uint8_t(~dif1_value_initialization);
  // A negative depth means there is no scope to look at. Prototype, template declaration and
  // template instantiation scopes are passed over, so no IL scope is forced into being for them.
  if (scope_depth >= 0) {
    uint8_t kind = scope_stack[scope_depth].kind;
    if (kind != sk_prototype && kind != sk_template_declaration && kind != sk_template_instantiation)
      ensure_il_scope_at_depth(scope_depth);
  }
  node->init = record;
  bind_temporary_destruction(record);
  return node;
}

// Visits each node of the copy before its children and treats its record as new: the marks of the
// old place are cleared, then conditional and binding are worked out from the current expr_stack.
void bind_copied_temporaries(expr_node* copy) {
  traversal_block block;
  clear_walk_callbacks(&block);
  block.expr_pre = [](expr_node* node, traversal_block*) {
    dynamic_init* record = node->kind == enk_dynamic_init ? node->init : nullptr;
    // The original's destruction was wanted; a record two nodes share is bound once.
    if (!record || !(record->flags[0] & dif0_destruction_wanted) || record->destructions_lifetime) return;
    // These bits describe where the original stood. A leftover unordered mark, for instance, would
    // describe operands of another expression; finish_expr_lifetime has it computed again when the
    // new expression makes several temporaries.
    constexpr uint8_t of_the_original =
        tif_conditional | tif_unordered | dif0_destruction_wanted | tif_bound_to_statement_lifetime;
    record->flags[0] &= uint8_t(~of_the_original);
    // Must follow the clearing above, which would otherwise wipe the bit again.
    if (expr_stack && expr_stack->in_skipped_operand) record->flags[0] |= tif_conditional;
    bind_temporary_destruction(record);
  };
  traverse_expr(copy, &block);
}

// With fewer than two new records there is no order to establish, so the callers skip the ordering
// walk.
bool expr_made_several_temporaries() { return expr_stack && temporaries_since_mark() >= 2; }

// Entries with an enclosing one return the node untouched; their temporaries wait for the
// outermost entry. `node` must not be null, since its kind is read.
expr_node* finish_expr_lifetime(expr_node* node) {
  if (!cplusplus_mode() || !expr_stack || expr_stack->enclosing) return node;
  // Ordering precedes wrapping, so the lifetime node is made over a list already in its final
  // order.
  if (expr_made_several_temporaries()) order_temporaries_of_expr(node);
  object_lifetime* lifetime = expr_stack->temporaries_lifetime;
  if (!lifetime || is_useless_object_lifetime(lifetime)) return node;
  // An erroneous result is not wrapped. Its lifetime is marked useless so that it is not kept for
  // a node that will not refer to it.
  if (node->kind == enk_error) {
    mark_object_lifetime_as_useless(lifetime);
    return node;
  }
  return make_lifetime_node(node, lifetime);
}

// Here the lifetime is attached to the record itself instead of to a wrapping node. A null record
// means there is nothing to attach it to, and the lifetime is dropped.
void finish_dynamic_init_lifetime(dynamic_init* record) {
  if (!cplusplus_mode() || !expr_stack) return;
  if (record && expr_made_several_temporaries()) order_temporaries_of_dynamic_init(record);
  object_lifetime* lifetime = expr_stack->temporaries_lifetime;
  if (!lifetime) return;
  if (record) bind_object_lifetime(lifetime, iek_dynamic_init, record);
  else mark_object_lifetime_as_useless(lifetime);
}

void discard_expr_lifetime() {
  if (expr_stack && expr_stack->temporaries_lifetime) mark_object_lifetime_as_useless(expr_stack->temporaries_lifetime);
}

void discard_constant_expr_lifetime() {
  if (!expr_stack || !expr_stack->temporaries_lifetime) return;
  object_lifetime* lifetime = expr_stack->temporaries_lifetime;
  // A constant result has no node that could run destructors, so a nonempty list is an internal
  // error. After a reported error the list may hold leftovers, and these are dropped with the
  // lifetime.
  if (lifetime->destructions && front_end_error_count == 0)
    assertion_failed("discard_constant_expr_lifetime:", "temporaries of a constant result");
  mark_object_lifetime_as_useless(lifetime);
}

namespace {

/* The one element's record of an array initialized by one record repeated. */
dynamic_init* repeated_element_init(constant_entry* aggregate) {
  // The accepted shape is a chain: an aggregate with one element, that element a repeat, and the
  // repeated constant a dynamic init. Any other shape is an internal error, as the caller would
  // have no single record to follow.
  if (!aggregate || aggregate->kind != ck_aggregate) assertion_failed("expr_of_dynamic_init:", "not an aggregate");
  constant_entry* element = aggregate->aggregate.first;
  // First equal to last proves that there is exactly one element.
  if (!element || element != aggregate->aggregate.last)
    assertion_failed("expr_of_dynamic_init:", "not an aggregate of one element");
  if (element->kind != ck_init_repeat || !element->repeat.element || element->repeat.element->kind != ck_dynamic_init)
    assertion_failed("expr_of_dynamic_init:", "not a repeated initialization");
  return element->repeat.element->init;
}

}  // namespace

expr_node* expr_of_dynamic_init(dynamic_init* record) {
  switch (record->kind) {
    case dik_none:
    case dik_zero:
      return nullptr;
    case dik_expression:
    case dik_class_returning_call:
      return record->expression;
    case dik_constructor:
      // This is the head of the argument list; further arguments hang off its `next` links.
      return record->constructor.arguments;
    case dik_nonconstant_aggregate:
      // Recurses into the record shared by all elements, so an array whose elements are built by a
      // constructor yields that constructor's arguments.
      return expr_of_dynamic_init(repeated_element_init(record->constant));
    default:
      assertion_failed("expr_of_dynamic_init:", "unexpected dynamic init kind");
  }
}
