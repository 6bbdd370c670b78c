#include "compiler_core/parser/tqf/lower_il/statement_expression_values.h"

#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/il/expr_builders.h"
#include "compiler_core/parser/tqf/il/expr_utilities.h"
#include "compiler_core/parser/tqf/il/object_lifetimes.h"
#include "compiler_core/parser/tqf/il/type_constructors.h"
#include "compiler_core/parser/tqf/il/unit_services.h"
#include "compiler_core/parser/tqf/il_walk/expr_traversal.h"
#include "compiler_core/parser/tqf/lower_il/class_results.h"
#include "compiler_core/parser/tqf/lower_il/insert_location.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"

#include <unordered_map>
#include <vector>

namespace {

/* The statement expressions whose value a call builds, and that call. */
std::unordered_map<const expr_node*, expr_node*> calls_by_statement_expression;
/* The records whose objects those calls build. */
std::unordered_map<const expr_node*, dynamic_init*> receivers_by_statement_expression;

statement_entry* last_statement_of(const expr_node* value) {
  statement_entry* block = value->statement;
  if (!block || block->kind != stmk_block) return nullptr;
  return last_statement_in_block(block);
}

/* The call `node` is or, for a temporary that only carries its value to the end of the
   statement (`lifetime`), becomes. */
expr_node* call_carried_by(expr_node* node, const object_lifetime* lifetime) {
  if (returns_through_hidden_pointer(node)) return node;
  if (node->kind != enk_dynamic_init || is_lvalue(node) || !node->init) return nullptr;
  dynamic_init* temporary = node->init;
  // A temporary its constructor builds for nothing but the value builds the receiving object.
  if (temporary->kind == dik_constructor) {
    if (temporary->lifetime || temporary->variable) return nullptr;
    if (temporary->destructions_lifetime && temporary->destructions_lifetime != lifetime) return nullptr;
    if (temporary->destructions_lifetime) remove_from_destruction_list(temporary);
    return node;
  }
  bool carries = temporary->kind == dik_class_returning_call || temporary->kind == dik_expression;
  if (!carries || temporary->lifetime || !temporary->expression || !returns_through_hidden_pointer(temporary->expression))
    return nullptr;
  if (temporary->destructions_lifetime && temporary->destructions_lifetime != lifetime) return nullptr;
  if (temporary->destructions_lifetime) remove_from_destruction_list(temporary);
  copy_expr_node(node, temporary->expression);
  return node;
}

/* The statement expression that is the value of `value`'s last statement (nothing around it
   to destroy), or null. */
expr_node* nested_statement_expression(const expr_node* value) {
  statement_entry* last = last_statement_of(value);
  if (!last || last->kind != stmk_expression || !last->expr || last->expr->kind != enk_statement) return nullptr;
  return identical_types(unqualified_type(last->expr->type), unqualified_type(value->type)) ? last->expr : nullptr;
}

}  // namespace

expr_node* call_ending_statement_expression(expr_node* value) {
  if (!value || value->kind != enk_statement || !value->type || !type_is_class(value->type)) return nullptr;
  auto found = calls_by_statement_expression.find(value);
  if (found != calls_by_statement_expression.end()) return found->second;
  // One ending in another is built by the call ending that one.
  if (expr_node* nested = nested_statement_expression(value)) {
    expr_node* call = call_ending_statement_expression(nested);
    if (call) calls_by_statement_expression[value] = call;
    return call;
  }
  statement_entry* last = last_statement_of(value);
  if (!last || last->kind != stmk_expression || !last->expr) return nullptr;
  expr_node* wrapper = last->expr->kind == enk_object_lifetime ? last->expr : nullptr;
  expr_node* ending = wrapper ? wrapper->lifetime.expression : last->expr;
  if (!identical_types(unqualified_type(ending->type), unqualified_type(value->type))) return nullptr;
  expr_node* call = call_carried_by(ending, wrapper ? wrapper->lifetime.lifetime : nullptr);
  if (call) calls_by_statement_expression[value] = call;
  return call;
}

void copy_object_ending_statement_expression(expr_node* value, const dynamic_init* copy) {
  // The object one ending in another ends in is copied there.
  while (expr_node* nested = nested_statement_expression(value)) value = nested;
  statement_entry* last = last_statement_of(value);
  if (!last || last->kind != stmk_expression || !last->expr) return;
  // A member of a temporary of the statement (`make().member`) is copied before that dies.
  expr_node*& slot = last->expr->kind == enk_object_lifetime ? last->expr->lifetime.expression : last->expr;
  expr_node* object = slot;
  bool member_of_temporary = selects_member_of_temporary(object);
  // A named object is the value as an rvalue there: the copy binds the object itself.
  if (!is_lvalue(object) && object->kind != enk_variable && !member_of_temporary) return;
  if (!identical_types(unqualified_type(object->type), unqualified_type(value->type))) return;
  if (member_of_temporary) select_member_as_object(object);
  object->flags |= enf_lvalue;
  // The copy's argument binds the object as it bound the value.
  expr_node* argument = alloc_expr_node(enk_operation);
  copy_expr_node(argument, copy->constructor.arguments);
  argument->next = nullptr;
  argument->operation.operands = object;
  object->next = nullptr;
  dynamic_init* construction = alloc_dynamic_init(dik_constructor);
  construction->constructor = copy->constructor;
  construction->constructor.arguments = argument;
  construction->payload_flags = copy->payload_flags;
  expr_node* temporary = alloc_expr_node(enk_dynamic_init);
  temporary->type = unqualified_type(value->type);
  temporary->init = construction;
  slot = temporary;
}

void receive_statement_expression_value(const expr_node* value, dynamic_init* record) {
  for (; value; value = nested_statement_expression(value)) receivers_by_statement_expression[value] = record;
}

void give_up_values_of_nested_statement_expressions(expr_node* value) {
  for (expr_node* nested = nested_statement_expression(value); nested; nested = nested_statement_expression(nested))
    nested->type = cached_void_type();
}

dynamic_init* statement_expression_receiver(const expr_node* value) {
  auto found = receivers_by_statement_expression.find(value);
  return found == receivers_by_statement_expression.end() ? nullptr : found->second;
}

void collect_statement_expression(expr_node* node, traversal_block* block) {
  if (node->kind == enk_statement) reinterpret_cast<std::vector<expr_node*>*>(block->caller_word)->push_back(node);
}

std::vector<expr_node*> statement_expressions_met(void (*walk)(traversal_block*, void*), void* root) {
  std::vector<expr_node*> expressions;
  traversal_block block;
  clear_walk_callbacks(&block);
  block.expr_pre = collect_statement_expression;
  block.caller_word = reinterpret_cast<intptr_t>(&expressions);
  walk(&block, root);
  return expressions;
}

void forget_statement_expression_values() {
  calls_by_statement_expression.clear();
  receivers_by_statement_expression.clear();
}

void walk_statement_root(traversal_block* block, void* root) {
  traverse_statement(static_cast<statement_entry*>(root), block);
}

void walk_initialization_root(traversal_block* block, void* root) {
  traverse_dynamic_init(static_cast<dynamic_init*>(root), block);
}
