/* The rules of expression lowering that the C pass shares with the full lowering: truth values
   and constant conditions, the conditional and logical operators, the bool conversion and bool
   increment, compound assignments on bool and complex operands, the comma and the fix-up walk
   run after every full expression, and the few node kinds that only the lowering rewrites
   (references to replaced entities, GNU address reinterpretation, statement-expression
   results). Every rewrite happens in place, so the parents of a node keep their pointers. */
#pragma once

#include "compiler_core/parser/tqf/il/expr_nodes.h"
#include "compiler_core/parser/tqf/il_alloc/statements.h"

#include <cstdint>

/* The node made a truth value: a known constant becomes the int 1 or 0, a comparison or
   logical operation stays, anything else is compared unequal to the zero of its type. */
void to_truth_value(expr_node* expression);
/* Whether the condition's value is known, and which it is. */
void value_of_condition(expr_node* expression, bool* known, bool* value);
/* A branch that the folding of a known condition may drop: none holding a statement expression. */
bool branch_is_removable(expr_node* expression);

/* Operator 19 in place: the operand compared unequal to its zero (int in C), cast to the node's
   type when that differs. */
void lower_bool_conversion_node(expr_node* node);
/* The expression compared unequal to zero, cast to the bool type when that is not int. */
expr_node* lower_conversion_to_bool(expr_node* expression, type_entry* bool_type);
void lower_logical_operator(expr_node* node);
void lower_conditional_operator(expr_node* node);
/* Increment and decrement (28-31) of a bool: an assignment instead of arithmetic. */
void lower_bool_increment(expr_node* node);
/* GNU minimum and maximum (57, 58): the conditional choosing the smaller (greater) operand,
   each evaluated once; of two lvalues the object chosen. */
void lower_gnu_min_max(expr_node* node);
uint8_t corresponding_operator_for_compound_assignment(uint8_t op);
void lower_compound_assignment(expr_node* node);
void lower_comma_fixup(expr_node* node);
/* Run over a full expression after it is lowered: field selections folded, `&*p` and `*&x`
   collapsed, operation types the back end does not know replaced. */
void fixup_walk(expr_node* expression);
void lower_replaced_entity_ref(expr_node* node);
void lower_gnu_address_reinterpretation(expr_node* node);
/* The last statement of a statement expression's block was an expression statement that
   lowering turned into a block: the value is carried out of it again. */
void make_statement_expression_value(statement_entry* block);
