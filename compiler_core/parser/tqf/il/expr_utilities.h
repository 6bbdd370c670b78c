/* Small operations on expression nodes and statements shared by the expression scanner, the
   folder, the lowering and the IL copier: a few node makers, copying a node in place, the
   result-not-used mark, tables of operator properties, the operation type kind of a binary
   operation, questions answered by traversing an expression, and statement utilities. */
#pragma once

#include "compiler_core/parser/tqf/il/expr_nodes.h"
#include "compiler_core/parser/tqf/il_alloc/statements.h"

#include <cstdint>

struct traversal_block;

/* Node makers. */
expr_node* make_error_node();
expr_node* make_file_scope_error_node();
expr_node* make_unshared_constant_node(constant_entry* constant);
expr_node* make_variable_lvalue_node(variable_entry* variable);
expr_node* make_routine_node(routine_entry* routine);
expr_node* make_wrapping_expr_node(expr_node* node);
void copy_expr_node(expr_node* destination, expr_node* source);
/* `expr` itself when given, else a node for `constant`, or for a shared copy of `temporary`. */
expr_node* constant_node_from_folding(expr_node* expr, constant_entry* constant, constant_entry* temporary);
/* Fills `result` with the reference type that a reference-yielding cast gives; `scratch` may
   become the qualified operand type it refers to. */
void reference_type_of_operation_result(expr_node* operation, type_entry* result, type_entry* scratch);
/* Copies a chain of position records: a head record followed by its two-position records. */
copied_expr_tree_entry* copy_position_record_chain(copied_expr_tree_entry* head);

void mark_result_not_used(expr_node* node);

/* Operator tables. */
bool is_cast_operation(const expr_node* node);
bool is_truth_valued_operator(uint8_t op);
bool is_modifying_operator(uint8_t op);
bool is_compound_assignment_operator(uint8_t op);
bool is_integral_constant_operation(const expr_node* node);
bool designates_object(const expr_node* node);
bool designates_object_without_lvalue(const expr_node* node);
bool is_rvalue_reference_result(const expr_node* node);

/* The operation type kind of a binary operation from its operand types. */
uint8_t binary_operation_type_kind(uint8_t op, type_entry* left, type_entry* right);

/* Questions answered by traversing an expression or a constant. */
void mark_referenced_entities(expr_node* lvalue);
bool expr_contains_statement_expression(expr_node* expr);
bool expr_is_value_or_type_dependent(expr_node* expr);
bool constant_is_value_or_type_dependent(constant_entry* constant);
bool expr_contains_error(expr_node* expr);
bool constant_contains_error(constant_entry* constant);

/* Operand checks of the folder. */
bool type_is_non_arithmetic_scalar(type_entry* type);
type_entry* operand_type(expr_node* expr, constant_entry* constant, expr_node* constant_node, bool skip_typedefs);
/* For operators on std::nullptr_t operands: sets `failed` when the pair of types cannot meet. */
void check_nullptr_operand_pair(uint8_t op, type_entry* left, type_entry* right, bool right_is_null_constant,
                                bool* failed);
/* Whether a template-argument constant converts to a parameter's type: by the cast notation's
   rules with `with_detail`, else as a standard conversion; `message` receives the message the
   check found (0 none). A reference or void target never converts. */
bool constant_conversion_is_possible(constant_entry* constant, type_entry* target, bool with_detail,
                                     int32_t* message);

/* Statements. */
statement_entry* make_expr_statement(expr_node* expression);
void copy_statement_contents(statement_entry* source, statement_entry* destination);
statement_entry* wrap_statement_in_block(statement_entry* statement);
