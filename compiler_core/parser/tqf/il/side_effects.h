/* Whether an expression may have side effects, is free of them for reuse, or designates an
   object: the answers that the lowering and initialization rely on before they duplicate or
   drop an expression. The side-effect test is a traversal; its callbacks are public so that
   the statement-list and initializer walkers can use the same ones. */
#pragma once

#include "compiler_core/parser/tqf/il/expr_nodes.h"
#include "compiler_core/parser/tqf/il_alloc/statements.h"

struct traversal_block;

/* Whether a template-dependent lvalue folds to an address constant, which reads nothing at run
   time; the expression utilities answer it. */
extern bool (*fold_dependent_lvalue_address)(expr_node* node, constant_entry* address);

/* `pseudo_destructor` (may be null) receives whether a pseudo-destructor selection was met. */
bool expr_may_have_side_effects(expr_node* expr, bool* pseudo_destructor);
/* The same answer for a chain of comma operators, found from its last operand back: the
   operators nest to the left, and a long chain whose operands have effects (as generated code
   writes them) answers at once rather than after a walk down the whole chain. */
bool comma_chain_may_have_side_effects(expr_node* expr);
bool statements_may_have_side_effects(statement_entry* first);
bool initializer_may_have_side_effects(dynamic_init* init);
bool expr_is_side_effect_free(expr_node* expr, bool quick, bool as_value);
/* What an initializer constant does besides giving its value: the expressions of its dynamic
   initializations that may have side effects, chained with commas in element order; null when
   there are none. */
expr_node* side_effects_of_initializer(constant_entry* initializer);
/* `expr` preceded (through a comma) by the initializer's side effects. */
expr_node* prepend_initializer_side_effects(constant_entry* initializer, expr_node* expr);
/* The expression of an expression initialization; any other initializer becomes one first,
   its old value (a copy of the constant, or its dynamic initialization) as the expression. */
expr_node** constant_init_expr_slot(constant_entry* initializer);
/* An initializer that gives way to `target` (a designator written twice) keeps its side
   effects: they run in front of the target's value. */
void prepend_initializer_side_effects(constant_entry* initializer, constant_entry* target);
/* Whether a non-lvalue expression designates an object, and that object's type. */
bool designated_object_type(expr_node* expr, type_entry** type);

/* The parts of the side-effect walk. The answer is the block's caller word; a
   pseudo-destructor selection sets further word 0; a sizeof operand sets further word 1. */
bool operator_has_side_effects(expr_node* operation, traversal_block* block);
void side_effect_expr_callback(expr_node* node, traversal_block* block);
void side_effect_constant_callback(constant_entry* constant, traversal_block* block);
void side_effect_dynamic_init_callback(dynamic_init* init, traversal_block* block);

/* Front-end options that the side-effect tests read. */
struct side_effect_settings_record {
  /* Casts to or from floating types are never side effects. */
  bool float_casts_are_free;
};
extern side_effect_settings_record side_effect_settings;
