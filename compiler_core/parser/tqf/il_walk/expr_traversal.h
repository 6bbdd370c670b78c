/* Traversal of one expression tree with the statements, constants and dynamic
   initializations inside it, calling the caller's callbacks in a fixed order. All control
   lives in the caller's `traversal_block`; the traversal keeps no marks and no global state,
   so a callback may start another traversal with another block. */
#pragma once

#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/il/expr_nodes.h"
#include "compiler_core/parser/tqf/il_alloc/statements.h"

#include <cstdint>

struct traversal_block {
  void (*expr_pre)(expr_node* node, traversal_block* block);
  void (*expr_post)(expr_node* node, traversal_block* block);
  void (*constant_pre)(constant_entry* constant, traversal_block* block);
  void (*constant_post)(constant_entry* constant, traversal_block* block);
  void (*dynamic_init_pre)(dynamic_init* init, traversal_block* block);
  void (*dynamic_init_post)(dynamic_init* init, traversal_block* block);
  void (*statement_pre)(statement_entry* statement, traversal_block* block);
  void (*statement_post)(statement_entry* statement, traversal_block* block);
  /* Called for the type of each expression node and constant entered, and for type operands. */
  void (*type_callback)(type_entry* type, traversal_block* block);
  /* Set by a callback: no further callback runs. */
  bool stop;
  /* Set by a pre callback: the children of the node just entered are not visited. */
  bool skip_children;
  intptr_t caller_word;
  /* Descend into constants: the operand of a constant node, constants behind address
     constants, case values, constant dynamic initializations. */
  bool walk_constant_values;
  /* A constant that records the expression it was folded from is visited as that expression. */
  bool expand_constant_expressions;
  /* Descend into template-parameter constants even without walk_constant_values. */
  bool walk_template_param_constants;
  /* Visit only the operands that designate an object. */
  bool object_mode;
  /* In object mode, operations of class type count as lvalues. */
  bool object_mode_classes;
  intptr_t caller_words[12];
};

traversal_block* clear_walk_callbacks(traversal_block* block);
void traverse_expr(expr_node* node, traversal_block* block);
void traverse_statement(statement_entry* statement, traversal_block* block);
void traverse_constant(constant_entry* constant, traversal_block* block);
void traverse_dynamic_init(dynamic_init* init, traversal_block* block);
void traverse_expr_list(expr_node* first, traversal_block* block);
void traverse_statement_list(statement_entry* first, traversal_block* block);
