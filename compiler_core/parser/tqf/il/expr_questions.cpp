/* Questions answered by traversing an expression or a constant: the entities an lvalue
   refers to, whether a statement expression, a template-dependent part or an error occurs.
   Each question owns its traversal block; the answer travels in the block's caller word. */
#include "compiler_core/parser/tqf/il/expr_utilities.h"

#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/il/routine_utilities.h"
#include "compiler_core/parser/tqf/il_walk/expr_traversal.h"
#include "compiler_core/parser/tqf/scope_stk/scope_wrapup.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_settings.h"

namespace {

void answer_yes(traversal_block* block) {
  block->caller_word = 1;
  block->stop = true;
}

traversal_block* dependence_block(traversal_block* block) {
  clear_walk_callbacks(block);
  block->walk_template_param_constants = true;
  block->type_callback = [](type_entry* type, traversal_block* b) {
    if (type && type_is_template_dependent(type)) answer_yes(b);
  };
  block->constant_pre = [](constant_entry* constant, traversal_block* b) {
    if (constant->kind == ck_template_param) answer_yes(b);
  };
  return block;
}

traversal_block* error_block(traversal_block* block) {
  clear_walk_callbacks(block);
  block->expr_pre = [](expr_node* node, traversal_block* b) {
    if (node->kind == enk_error || (node->kind == enk_constant && node->constant && node->constant->kind == ck_error))
      answer_yes(b);
  };
  block->constant_pre = [](constant_entry* constant, traversal_block* b) {
    if (constant->kind == ck_error) answer_yes(b);
  };
  block->type_callback = [](type_entry* type, traversal_block* b) {
    if (type && type_is_error(type)) answer_yes(b);
  };
  return block;
}

}  // namespace

void mark_referenced_entities(expr_node* lvalue) {
  traversal_block block;
  clear_walk_callbacks(&block);
  block.expr_pre = [](expr_node* node, traversal_block*) {
    if (node->kind == enk_variable && is_lvalue(node)) mark_variable_used(node->variable);
    if (node->kind == enk_routine) routine_use_marks(node->routine) |= rum_referenced;
  };
  traverse_expr(lvalue, &block);
}

bool expr_contains_statement_expression(expr_node* expr) {
  if (!type_language.gnu_c_mode && !type_language.gnu_cplusplus_mode && !extension_mode) return false;
  traversal_block block;
  clear_walk_callbacks(&block);
  block.expr_pre = [](expr_node* node, traversal_block* b) {
    if (node->kind == enk_statement) answer_yes(b);
  };
  traverse_expr(expr, &block);
  return block.caller_word;
}

bool expr_is_value_or_type_dependent(expr_node* expr) {
  if (!cplusplus_mode()) return false;
  traversal_block block;
  traverse_expr(expr, dependence_block(&block));
  return block.caller_word;
}

bool constant_is_value_or_type_dependent(constant_entry* constant) {
  if (!cplusplus_mode()) return false;
  traversal_block block;
  traverse_constant(constant, dependence_block(&block));
  return block.caller_word;
}

bool expr_contains_error(expr_node* expr) {
  if (!cplusplus_mode()) return false;
  traversal_block block;
  traverse_expr(expr, error_block(&block));
  return block.caller_word;
}

bool constant_contains_error(constant_entry* constant) {
  if (!cplusplus_mode()) return false;
  traversal_block block;
  traverse_constant(constant, error_block(&block));
  return block.caller_word;
}
