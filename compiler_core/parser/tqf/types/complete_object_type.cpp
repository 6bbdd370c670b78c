/* The complete object type an expression designates when it can be known at compile time: the
   declared type of a variable, the type of a selected field, of a string, of an object made in
   place. Anything that may designate a subobject or an object of a derived class (a
   conditional, a reference through a pointer, a call) leaves it unknown. */
#include "compiler_core/parser/tqf/types/type_queries.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/il/expr_nodes.h"
#include "compiler_core/parser/tqf/il/expr_utilities.h"
#include "compiler_core/parser/tqf/il_walk/expr_traversal.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"

namespace {

struct object_search {
  bool pointer_mode;
  type_entry* found;
  bool unknown;
};

void lvalue_answer(expr_node* node, object_search* search) {
  switch (node->kind) {
    case enk_error:
    case enk_typeid:
    case enk_lowered_eh_construct:
    case enk_routine:
    case enk_builtin_query: search->unknown = true; return;
    case enk_operation: {
      uint8_t op = node->operation.op;
      if (op == eok_min || op == eok_max || op == eok_question) {
        search->unknown = true;
      } else if (op == eok_dot_field || op == eok_arrow_field) {
        expr_node* selected = second_operand(node);
        if (selected && selected->kind == enk_field) search->found = selected->field->type;
        else search->unknown = true;
      } else if (op == eok_dot_member_pointer || op == eok_arrow_member_pointer) {
        expr_node* member = second_operand(node);
        if (member && type_is_ptr_to_member(member->type)) search->found = pm_member_type(member->type);
        else search->unknown = true;
      } else if (op == eok_indirect || op == eok_subscript) {
        search->pointer_mode = true;  // the object is the one the pointer operand points to
      }
      return;  // other operations: the walk goes on into the object operand
    }
    case enk_constant:
      if (node->constant->kind == ck_string) search->found = node->constant->type;
      return;
    case enk_variable: search->found = node->variable->type; return;
    case enk_dynamic_init:
    case enk_param_ref: search->found = node->type; return;
    default: return;
  }
}

void pointer_answer(expr_node* node, object_search* search) {
  switch (node->kind) {
    case enk_operation:
      if (node->operation.op == eok_array_to_pointer && is_lvalue(first_operand(node))) {
        search->pointer_mode = false;  // the array operand designates the object
        return;
      }
      search->unknown = true;
      return;
    case enk_constant: {
      constant_entry* constant = node->constant;
      if (constant->kind != ck_address) {
        search->unknown = true;
      } else if (constant->address.address_kind == ak_variable) {
        search->found = static_cast<variable_entry*>(constant->address.entity)->type;
      } else if (constant->address.address_kind == ak_constant) {
        search->found = static_cast<constant_entry*>(constant->address.entity)->type;
      } else {
        search->unknown = true;
      }
      return;
    }
    case enk_entity_init: search->found = node->type; return;
    case enk_field:
    case enk_throw:
    case enk_condition:
    case enk_run_time_sizeof:
    case enk_unevaluated_sizeof:
    case enk_entity:
    case enk_entity_construct:
      assertion_failed("examine_expr_for_complete_object_type:", "bad expression kind");
    default:
      // The implicit this of a constructor, objects of new-expressions and copy-mapped
      // entities are not followed: their object is not known here.
      search->unknown = true;
      return;
  }
}

void examine(expr_node* node, traversal_block* block) {
  auto search = reinterpret_cast<object_search*>(block->caller_word);
  if (search->pointer_mode)
    pointer_answer(node, search);
  else
    lvalue_answer(node, search);
  if (search->found || search->unknown) block->stop = true;
}

type_entry* complete_object_type(expr_node* expr, bool pointer_mode) {
  object_search search{pointer_mode, nullptr, false};
  traversal_block block;
  clear_walk_callbacks(&block);
  block.object_mode = true;
  block.expr_pre = examine;
  block.caller_word = reinterpret_cast<intptr_t>(&search);
  traverse_expr(expr, &block);
  if (search.unknown || !search.found) return nullptr;
  return type_is_array(search.found) ? innermost_array_element_type(search.found) : search.found;
}

}  // namespace

type_entry* complete_object_type_of_lvalue(expr_node* expr, bool) { return complete_object_type(expr, false); }

type_entry* complete_object_type_of_pointer(expr_node* expr, bool) { return complete_object_type(expr, true); }
