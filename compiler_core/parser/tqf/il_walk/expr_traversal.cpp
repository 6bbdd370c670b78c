/* The expression traversal: one frame for every node (type callback, pre callback, children,
   post callback), the children of each expression, statement, constant and dynamic
   initialization kind, and the object mode that follows only the operands designating the
   object of an lvalue. Recursion follows the tree; chains are followed by loops. */
#include "compiler_core/parser/tqf/il_walk/expr_traversal.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/il/expr_utilities.h"
#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/types/type_identity.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"

#include <cstring>

namespace {

/* The frame common to all four kinds of entries; `children` runs between the callbacks. */
template <class Entry, class Children>
void visit(Entry* entry, traversal_block* block, void (*pre)(Entry*, traversal_block*),
           void (*post)(Entry*, traversal_block*), Children children) {
  // A null callback counts as not set. `children` reads the entry's operands only when it is
  // called, so operands that the pre callback has replaced are the ones followed.
  if (pre) pre(entry, block);
  // An entry whose pre callback stops the walk gets no post call, so a caller that pairs the two
  // must expect an open pre.
  if (block->stop) return;
  // The flag is used up here, so it cuts off one subtree and leaves the siblings alone; the
  // entry's own post callback still runs. Set it only from a pre callback: left over from a post
  // callback, it would apply to the next entry entered.
  if (block->skip_children)
    block->skip_children = false;
  else
    children();
  // `stop` may have been set anywhere below. As the recursion unwinds, this test also drops the
  // post calls of all enclosing entries.
  if (!block->stop && post) post(entry, block);
}

// Hands the type over without walking into it and without a null test. Unless the call site tests
// first, as traverse_constant does, the callback has to cope with a null type.
void visit_type(type_entry* type, traversal_block* block) {
  if (block->type_callback && !block->stop) block->type_callback(type, block);
}

bool is_template_param_constant(const constant_entry* constant) { return constant->kind == ck_template_param; }

bool same_or_identical(type_entry* a, type_entry* b) {
  a = f_skip_typerefs(a);
  b = f_skip_typerefs(b);
  // Equal pointers settle the question without the full comparison.
  return a == b || f_identical_types(a, b, 0);
}

/* Pointer (or, while the IL is being lowered, pointer-or-reference) types whose pointed-to
   types are the same. */
bool pointers_to_same_type(type_entry* a, type_entry* b) {
  bool (*pointer_like)(type_entry*) = il_lowering_active ? type_is_pointer_or_reference : type_is_pointer_not_reference;
  // Both sides must pass, so a cast from an integer to a pointer is turned down before
  // type_pointed_to is asked about the integer.
  if (!pointer_like(a) || !pointer_like(b)) return false;
  return same_or_identical(type_pointed_to(a), type_pointed_to(b));
}

// Selects, by position in the operand list, the operands that can be the designated object.
// Operands that only steer the choice are left out: for `c ? a : b` the list is c, a, b, and only
// a and b are visited.
void traverse_lvalue_operation(expr_node* node, traversal_block* block) {
  expr_node* first = first_operand(node);
  switch (node->operation.op) {
    case eok_indirect:
    case eok_class_rvalue_retype:
    case eok_derived_to_base:
    case eok_parser_pointer_conversion_2:
    case eok_base_pointer_step:
    case eok_value_wrapper:
    case eok_dot_field:
    case eok_arrow_field:
    case eok_dot_member_pointer:
    case eok_arrow_member_pointer:
    case eok_subscript_2: traverse_expr(first, block); return;
    case eok_reference_cast:
    case eok_lvalue_cast:
      // A cast that changes the type ends the path, because the operand is then no longer an
      // object of the type asked about.
      if (same_or_identical(node->type, first->type)) traverse_expr(first, block);
      return;
    // Either operand can turn out to be the result, so both are followed.
    case eok_min:
    case eok_max:
      traverse_expr(first, block);
      traverse_expr(first->next, block);
      return;
    // The second operand gives the result: for `a, b` that is b. The routine selections likewise
    // follow the second operand and leave the object expression out.
    case eok_comma:
    case eok_dot_routine:
    case eok_arrow_routine: traverse_expr(first->next, block); return;
    // C allows both `a[i]` and `i[a]`, so the pointer is looked up and not taken to be the first
    // operand. The index is not visited.
    case eok_subscript: traverse_expr(pointer_operand(node), block); return;
    case eok_question:
      traverse_expr(first->next, block);
      traverse_expr(first->next->next, block);
      return;
    default:
      // An operation that yields no lvalue ends the path quietly. Such a node gets here when only
      // object_mode_classes let it in.
      if (!(node->operation.flags_a & eofa_lvalue_result)) return;
      // What remains must be a modifying operator, whose lvalue result is its left operand: for `a
      // += b`, a is visited and b is not.
      if (!is_modifying_operator(node->operation.op))
        diag_internal_error("traverse_lvalue_expr: unexpected lvalue operation");
      traverse_expr(first, block);
      return;
  }
}

// Follows a pointer value back to the object it was formed from: `&x` leads to x, and `p + 1`
// leads to p. Operations not listed, whose pointer comes from elsewhere, end the path without an
// error.
void traverse_pointer_operation(expr_node* node, traversal_block* block) {
  type_entry* type = f_skip_typerefs(node->type);
  bool pointer = il_lowering_active ? type_is_pointer_or_reference(type) : type_is_pointer_not_reference(type);
  // Template-parameter and error types are let through beside pointers; another type here means
  // object mode was entered on a value that designates nothing.
  if (!pointer && type->kind != tk_template_param && type->kind != tk_error)
    diag_internal_error("traverse_lvalue_expr: operation of unexpected type");
  expr_node* first = first_operand(node);
  switch (node->operation.op) {
    case eok_address_of:
    case eok_base_pointer_step:
    case eok_value_wrapper:
    case eok_pointer_subtract: traverse_expr(first, block); return;
    case eok_cast:
      // A cast from `int *` to `char *` ends the path, since the object pointed to is then seen as
      // another type.
      if (pointers_to_same_type(node->type, first->type)) traverse_expr(first, block);
      return;
    case eok_array_to_pointer:
      // An array that is not an lvalue ends the path here.
      if (is_lvalue(first)) traverse_expr(first, block);
      return;
    // The pointer may stand on either side, as in `p + 1` or `1 + p`. Subtraction needs no such
    // lookup, because C allows only `p - 1`.
    case eok_pointer_add: traverse_expr(pointer_operand(node), block); return;
    case eok_comma:
    case eok_dot_routine:
    case eok_arrow_routine: traverse_expr(first->next, block); return;
    default: return;
  }
}

/* The children of a node in object mode: only the operands that lead to the designated object. */
void traverse_lvalue_expr(expr_node* node, traversal_block* block) {
  if (node->kind == enk_object_lifetime) {
    traverse_expr(node->lifetime.expression, block);
    return;
  }
  // Variables, constants and other non-operations are the ends of a path. They have had their
  // callbacks in traverse_expr by now and have no children in this mode.
  if (node->kind != enk_operation) return;
  // A caller that uses object mode on class rvalues must set object_mode_classes. Without it such
  // an operation takes the pointer branch, where a class type is reported as an internal error.
  if (is_lvalue(node) || (block->object_mode_classes && type_is_class(node->type)))
    traverse_lvalue_operation(node, block);
  else
    traverse_pointer_operation(node, block);
}

void traverse_size_operand(expr_node* node, traversal_block* block) {
  if (node->size_of.form)
    visit_type(node->size_of.type, block);
  else
    traverse_expr(node->size_of.operand, block);
}

// The children in ordinary mode, chosen by node kind. Members that may be null are passed on
// untested, because the traverse functions return at once on null.
void traverse_expr_children(expr_node* node, traversal_block* block) {
  switch (node->kind) {
    case enk_operation: traverse_expr_list(node->operation.operands, block); return;
    case enk_constant:
      // A constant node is a leaf unless a flag opens it. With only walk_template_param_constants
      // set, a plain 5 is not entered, while a template-parameter constant is.
      if (block->walk_constant_values ||
          (block->walk_template_param_constants && is_template_param_constant(node->constant)))
        traverse_constant(node->constant, block);
      return;
    case enk_dynamic_init: traverse_dynamic_init(node->init, block); return;
    case enk_new_delete: {
      new_delete_record* record = node->new_delete;
      visit_type(record->type, block);
      traverse_expr_list(record->arguments, block);
      traverse_dynamic_init(record->inits[0], block);
      traverse_dynamic_init(record->inits[1], block);
      return;
    }
    case enk_entity_init: traverse_dynamic_init(node->entity_init.init, block); return;
    case enk_throw:
      // The record is tested here because its members are read directly, before the null tests of
      // the traverse functions could help.
      if (!node->throw_part) return;
      traverse_dynamic_init(node->throw_part->init, block);
      traverse_expr(node->throw_part->expression, block);
      return;
    case enk_condition:
      traverse_dynamic_init(node->condition->init, block);
      traverse_expr(node->condition->expression, block);
      return;
    case enk_object_lifetime: traverse_expr(node->lifetime.expression, block); return;
    case enk_typeid:
      visit_type(node->typeid_part.type, block);
      traverse_expr(node->typeid_part.operand, block);
      return;
    case enk_run_time_sizeof: traverse_size_operand(node, block); return;
    case enk_unevaluated_sizeof:
      // In the second form there is neither a type nor an expression to visit, so `form` is not
      // looked at.
      if (!node->size_of.second_form) traverse_size_operand(node, block);
      return;
    case enk_statement: traverse_statement(node->statement, block); return;
    case enk_lowered_eh_construct:
      // Of the lowered constructs only this kind has expressions as operands.
      if (node->lowered_eh.construct_kind != lek_expression_with_cleanup) return;
      traverse_expr(node->lowered_eh.operands[0], block);
      traverse_expr(node->lowered_eh.operands[1], block);
      return;
    // The node's own type serves as its operand, so the type callback receives it a second time,
    // now after the pre callback.
    case enk_entity_construct: visit_type(node->type, block); return;
    case enk_builtin_query: traverse_expr_list(node->builtin.operands, block); return;
    // These nodes only name entities. The entities are not entered, which keeps the walk inside
    // one tree.
    case enk_error:
    case enk_variable:
    case enk_field:
    case enk_leaf:
    case enk_copy_mapped_entity:
    case enk_leaf_b:
    case enk_routine:
    case enk_entity:
    case enk_param_ref: return;
    default: diag_internal_error("traverse_expr: bad expr kind");
  }
}

// The statement parts are untyped words whose meaning depends on the statement kind. The compiler
// cannot check the type chosen at a use, so it must agree with the kinds that
// table_walk::statement lists.
template <class Part>
Part* part(void* word) {
  return static_cast<Part*>(word);
}

/* The expressions of the type-expression associations of a function body, walked with the
   body's own block statement. */
void traverse_body_associations(statement_entry* statement, traversal_block* block) {
  il_scope* scope = part<block_record>(statement->part_b)->scope;
  // Only the outermost block of a body is the statement its function scope points back to. Nested
  // blocks fail this test, so the associations are walked once per body.
  if (!scope || scope->kind != sk_function_body || scope->statement != statement) return;
  for (type_expr_assoc* assoc = scope->type_expr_assocs; assoc && !block->stop; assoc = assoc->next)
    traverse_expr(assoc->expression, block);
}

void traverse_statement_children(statement_entry* statement, traversal_block* block) {
  switch (statement->kind) {
    case stmk_expression:
    case stmk_computed_goto: traverse_expr(statement->expr, block); return;
    case stmk_if:
      traverse_expr(statement->expr, block);
      traverse_statement(part<statement_entry>(statement->part_a), block);
      traverse_statement(part<statement_entry>(statement->part_b), block);
      return;
    case stmk_while:
    case stmk_switch:
      traverse_expr(statement->expr, block);
      traverse_statement(part<statement_entry>(statement->part_a), block);
      return;
    case stmk_return:
      // When `part_a` is set, it supplies the returned value and `expr` is not visited.
      if (statement->part_a)
        traverse_dynamic_init(part<dynamic_init>(statement->part_a), block);
      else
        traverse_expr(statement->expr, block);
      return;
    case stmk_block:
      traverse_statement_list(part<statement_entry>(statement->part_a), block);
      traverse_body_associations(statement, block);
      return;
    // The body comes before the condition, as it does when the loop runs.
    case stmk_do:
      traverse_statement(part<statement_entry>(statement->part_a), block);
      traverse_expr(statement->expr, block);
      return;
    // The order is that of one iteration: init, condition, body, step. The step is stored beside
    // the init statement but has to be visited last.
    case stmk_for: {
      auto loop = part<for_loop_record>(statement->part_b);
      traverse_statement(loop->init_statement, block);
      traverse_expr(statement->expr, block);
      traverse_statement(part<statement_entry>(statement->part_a), block);
      traverse_expr(loop->step, block);
      return;
    }
    case stmk_case: {
      // The labels are constants, so without the flag a case statement has no children. A null
      // `upper_value` is dropped by traverse_constant.
      if (!block->walk_constant_values) return;
      auto entry = part<case_entry>(statement->part_a);
      if (!entry) return;
      traverse_constant(entry->value, block);
      traverse_constant(entry->upper_value, block);
      return;
    }
    case stmk_lowered_init: traverse_dynamic_init(part<dynamic_init>(statement->part_a), block); return;
    case stmk_asm:
      // After a stop this loop still runs to its end, but each traverse_expr call returns at once.
      for (asm_operand_entry* operand = part<asm_entry>(statement->part_a)->operands; operand; operand = operand->next)
        traverse_expr(operand->expression, block);
      return;
    case stmk_try: {
      auto record = part<try_record>(statement->part_a);
      traverse_statement(record->statement, block);
      for (handler_entry* handler = record->handlers; handler && !block->stop; handler = handler->next) {
        traverse_dynamic_init(handler->init, block);
        traverse_statement(handler->statement, block);
      }
      return;
    }
    case stmk_vla_dimension: traverse_expr(part<vla_dimension_entry>(statement->part_a)->size, block); return;
    // The entities that a declaration statement lists are not entered, so they get no callback
    // from here.
    case stmk_goto:
    case stmk_label:
    case stmk_declaration:
    case stmk_type_or_variable_declaration:
    case stmk_null: return;
    default: diag_internal_error("traverse_statement: bad statement kind");
  }
}

// `w1` and `w2` are untyped and the kind says which one to follow. The sizeof-like kinds keep
// their expression in `w2`; the arguments of a template-id are not followed.
void traverse_template_param_constant(constant_entry* constant, traversal_block* block) {
  switch (constant->template_param.kind) {
    case tpc_expression: traverse_expr(static_cast<expr_node*>(constant->template_param.w1), block); return;
    case tpc_conversion:
    case tpc_address:
    case tpc_template_id: traverse_constant(static_cast<constant_entry*>(constant->template_param.w1), block); return;
    case tpc_sizeof:
    case tpc_alignof:
    case tpc_uuidof_address:
    case tpc_typeid_address: traverse_expr(static_cast<expr_node*>(constant->template_param.w2), block); return;
    case tpc_parameter:
    case tpc_named_value:
    case tpc_named_operator: return;
    default: diag_internal_error("traverse_constant: bad template parameter kind.");
  }
}

void traverse_constant_children(constant_entry* constant, traversal_block* block) {
  switch (constant->kind) {
    case ck_address: {
      uint8_t kind = constant->address.address_kind;
      // Here the entity is a type. The address of a routine or variable only refers to it and is
      // not followed.
      if (kind == ak_uuidof || kind == ak_typeid)
        visit_type(static_cast<type_entry*>(constant->address.entity), block);
      else if (kind == ak_constant && block->walk_constant_values)
        traverse_constant(static_cast<constant_entry*>(constant->address.entity), block);
      return;
    }
    case ck_dynamic_init: traverse_dynamic_init(constant->init, block); return;
    // No flag is tested for the elements: whoever let the aggregate in has already decided.
    case ck_aggregate:
      for (constant_entry* element = constant->aggregate.first; element && !block->stop; element = element->next)
        traverse_constant(element, block);
      return;
    // The element is stored once and so visited once, whatever the repeat count.
    case ck_init_repeat: traverse_constant(constant->repeat.element, block); return;
    case ck_template_param:
      // The flag is tested again, so under walk_constant_values alone a template-parameter
      // constant gets its own callbacks but its parts are not entered.
      if (block->walk_template_param_constants) traverse_template_param_constant(constant, block);
      return;
    default: return;
  }
}

void traverse_dynamic_init_children(dynamic_init* init, traversal_block* block) {
  switch (init->kind) {
    case dik_constant:
      // The same gate as for a constant node; the null test is needed because
      // is_template_param_constant reads the constant.
      if (block->walk_constant_values ||
          (block->walk_template_param_constants && init->constant && is_template_param_constant(init->constant)))
        traverse_constant(init->constant, block);
      return;
    // Entered whatever the flags say: elements of kind ck_dynamic_init can hold expressions, which
    // would be missed otherwise.
    case dik_nonconstant_aggregate: traverse_constant(init->constant, block); return;
    case dik_expression:
    case dik_class_returning_call: traverse_expr(init->expression, block); return;
    case dik_constructor: traverse_expr_list(init->constructor.arguments, block); return;
    case dik_none:
    case dik_zero:
    case dik_bitwise_copy: return;
    default: diag_internal_error("traverse_dynamic_init: bad kind");
  }
}

}  // namespace

// Zeroing gives null callbacks and false flags. The caller's own words are cleared too, so fill
// them in after this call.
traversal_block* clear_walk_callbacks(traversal_block* block) {
  std::memset(static_cast<void*>(block), 0, sizeof *block);
  return block;
}

void traverse_expr(expr_node* node, traversal_block* block) {
  // Accepting null lets callers pass optional members, and returning on `stop` lets the recursion
  // unwind without further work.
  if (!node || block->stop) return;
  visit_type(node->type, block);
  visit(node, block, block->expr_pre, block->expr_post, [&] {
    // The mode is read after the pre callback and anew for every node.
    if (block->object_mode)
      traverse_lvalue_expr(node, block);
    else
      traverse_expr_children(node, block);
  });
}

void traverse_statement(statement_entry* statement, traversal_block* block) {
  if (!statement || block->stop) return;
  visit(statement, block, block->statement_pre, block->statement_post,
        [&] { traverse_statement_children(statement, block); });
}

void traverse_constant(constant_entry* constant, traversal_block* block) {
  if (!constant || block->stop) return;
  // The constant is replaced completely: neither its type nor the constant callbacks are used. A 5
  // that records `2 + 3` shows up as the addition node with its operands.
  if (block->expand_constant_expressions && constant->expr) {
    traverse_expr(constant->expr, block);
    return;
  }
  if (constant->type) visit_type(constant->type, block);
  visit(constant, block, block->constant_pre, block->constant_post,
        [&] { traverse_constant_children(constant, block); });
}

void traverse_dynamic_init(dynamic_init* init, traversal_block* block) {
  if (!init || block->stop) return;
  visit(init, block, block->dynamic_init_pre, block->dynamic_init_post,
        [&] { traverse_dynamic_init_children(init, block); });
}

void traverse_expr_list(expr_node* first, traversal_block* block) {
  // `next` is read after the node's callbacks have run, so relinking the node in a callback
  // changes where the list goes on. traverse_expr alone never follows `next`.
  for (expr_node* node = first; node && !block->stop; node = node->next) traverse_expr(node, block);
}

void traverse_statement_list(statement_entry* first, traversal_block* block) {
  for (statement_entry* statement = first; statement && !block->stop; statement = statement->next)
    traverse_statement(statement, block);
}
