/* Values under the operand conversions: the lvalue-to-rvalue conversion of an expression
   node (folding what is known: constant variables, the chosen alternative of a constant
   conditional, a character of a string literal), the values of variables usable in constant
   expressions, and the questions other conversions ask of operands. */
#pragma once

#include "compiler_core/parser/tqf/exprutil/operands.h"

/* Converts an lvalue (or error) node to an rvalue. With `folded` given, a known value is
   folded: the constant is stored in `constant` (the answer is then null) or, without it, a
   constant node is answered. */
expr_node* conv_lvalue_expr_to_rvalue(expr_node* node, bool* folded, constant_entry* constant,
                                      const source_position* position);
/* The same conversion with nothing folded. */
inline expr_node* make_rvalue_expr(expr_node* node) { return conv_lvalue_expr_to_rvalue(node, nullptr, nullptr, nullptr); }
/* The array's conversion to a pointer to its first element. */
expr_node* array_to_pointer_node(expr_node* node);

bool variable_usable_as_constant(variable_entry* variable);
/* The constant a variable's value is known to be, or null. */
constant_entry* constant_value_of_variable(variable_entry* variable, bool copy, bool shareable, bool force);
inline constant_entry* constant_value_of_variable_plain(variable_entry* variable) {
  return constant_value_of_variable(variable, false, false, false);
}
bool variable_of_lvalue_operand(const operand* value, variable_entry** variable);

bool operand_is_zero_constant(const operand* value);
bool operand_is_false_constant(operand* value);
bool operand_is_null_pointer_value(operand* value);
bool operand_is_address_of_object_constant(const operand* value);

/* A string literal's character at a constant index: false when the pair does not fold. */
bool fold_string_literal_subscript(constant_entry* left, constant_entry* right, constant_entry* result);

/* An array gives a pointer to its element, a routine a pointer to it; other types their
   rvalue type. */
type_entry* decayed_type_of_operand(type_entry* type, const operand* value);
bool variable_address_is_constant(variable_entry* variable);
/* Whether the lvalue node folds to an address constant, without messages. */
bool fold_lvalue_address(expr_node* node, constant_entry* constant);
/* An lvalue known to lie at address zero (not one already marked as built on a null pointer). */
bool operand_is_null_based_lvalue(const operand* value);
/* The entity whose plain address the operand is, or null. */
void* entity_of_address_operand(const operand* value);
/* Constant contexts of the dialects that let a reference's value be used there. */
bool constant_context_allows_value_of_reference();
/* A pointer rvalue whose value is known becomes a constant operand. */
bool fold_pointer_operand_to_constant(operand* value);
/* The operand becomes the lvalue of a temporary of the current expression that holds its value
   as `held`. */
void hold_in_temporary(operand* value, type_entry* held);
/* C++: a class rvalue that is an object of its own (a call's result, a temporary) becomes the
   lvalue of the temporary that holds it; other operands stay as they are. */
void materialize_class_rvalue_if_needed(operand* value);
/* A copy of the operand that can be used as a second operand without evaluating it twice; a
   class rvalue first becomes the lvalue of the temporary that holds it. */
void clone_operand(operand* value, operand* copy);
constant_entry* make_converted_constant_copy(constant_entry* constant);
