/* Builders of expression nodes for the parser, the declaration code, the templates code and
   the lowering: operations with their operation type kind, casts made only when needed,
   references to variables, routines and fields, indirection and address-of pairs that cancel,
   generated assignments and address constants. Every node the compiler inserts on its own
   carries the compiler-generated flag. Error expressions pass through unchanged, so that one
   reported error does not cause more. */
#pragma once

#include "compiler_core/parser/tqf/il/expr_nodes.h"
#include "compiler_core/parser/tqf/il_alloc/statements.h"

#include <cstdint>

struct derivation_path_node;

/* Operations. */
expr_node* make_operator_node(uint8_t op, type_entry* result_type, expr_node* first_operand);
expr_node* make_lvalue_operator_node(uint8_t op, type_entry* result_type, expr_node* first_operand);
void init_operator_node(expr_node* node, uint8_t op, type_entry* result_type, bool is_lvalue, expr_node* first_operand);
expr_node* make_comma_operation_node(expr_node* left, expr_node* right);
/* An operandless throw (a rethrow of the exception being handled) at `position`. */
expr_node* make_rethrow_node(const source_position& position);
uint8_t operation_type_kind(const expr_node* node);
type_entry* compound_assignment_operation_type(const expr_node* node);

/* Casts. */
expr_node* make_cast_operation_node(expr_node* operand, type_entry* type);
expr_node* make_cast_if_needed(expr_node* operand, type_entry* type);
expr_node* make_lvalue_cast_operation_node(expr_node* operand, type_entry* type);
expr_node* make_lvalue_cast_if_needed(expr_node* operand, type_entry* type);
expr_node* make_class_rvalue_retype(expr_node* operand, type_entry* type);
/* One base step per node of the path, each to the pointer to that base qualified like the
   operand's pointed-to class. */
expr_node* make_base_pointer_conversion(expr_node* pointer_expr, derivation_path_node* base_path);
/* A pointer to the base the path reaches converted back to a pointer to the class the path
   starts from: one base-to-derived step per node, innermost step first, each to the pointer to
   that step's derived class qualified like the operand's pointed-to class. */
expr_node* make_derived_pointer_conversion(expr_node* pointer_expr, derivation_path_node* base_path);
/* The object (a pointer to it, a class lvalue or a class rvalue) converted to the subobject of
   `base_class` it holds, a class it is derived from: a pointer through the base steps, an lvalue
   through its address, a class rvalue retyped; the object itself when it is of that class. */
expr_node* make_base_class_conversion(expr_node* object, type_entry* base_class);

/* Entity references. */
expr_node* make_variable_node(variable_entry* variable);
expr_node* address_of_variable_expr(variable_entry* variable);
expr_node* this_param_value_expr();
expr_node* make_routine_address_node(routine_entry* routine);
expr_node* make_address_taken_routine_node(routine_entry* routine);
type_entry* field_type_with_object_qualifiers(type_entry* object_type, field_entry* field);
expr_node* make_field_selection_expr(expr_node* object, field_entry* field);
expr_node* make_field_selection_rvalue(expr_node* object, field_entry* field);
/* The selection of a field reached through anonymous members or inherited from a base class:
   the object becomes its base subobject, then each anonymous member is selected in turn. */
expr_node* make_inherited_field_selection(expr_node* object, field_entry* field);
/* The unnamed field of the enclosing class through which a member of an anonymous struct or
   union is reached; null for a member of a named class (or of none). */
field_entry* anonymous_holder_of(const source_corresp* member);
field_entry* anonymous_holder_of(field_entry* field);

/* Indirection and address. */
expr_node* indirection_of_pointer_expr(expr_node* pointer_rvalue);
expr_node* make_indirection_expr(expr_node* reference_rvalue);
expr_node* address_of_lvalue_expr(expr_node* lvalue);
expr_node* make_reference_value_expr(expr_node* expr);
/* Marks the variable or routine that an lvalue designates as having its address taken. */
void mark_lvalue_address_taken(expr_node* lvalue);

/* Generated statements. */
statement_entry* make_assignment_statement(expr_node* lhs_lvalue, expr_node* rhs);
statement_entry* make_array_copy_statement(expr_node* lhs_lvalue, expr_node* rhs_lvalue);

/* Address constants. */
void make_routine_address_constant(routine_entry* routine, constant_entry* constant, bool mark_taken);
void make_variable_address_constant(variable_entry* variable, constant_entry* constant, bool use_default_memory);
void make_constant_address_constant(constant_entry* constant, constant_entry* target);
void make_label_address_constant(label_entry* label, constant_entry* constant);
/* The address of the type-information object of `type`, as typeid yields it. */
void make_typeid_address_constant(type_entry* type, constant_entry* constant);
/* Turns a value-dependent enumerator value into the template-parameter constant "value + 1". */
void make_next_enumerator_value(constant_entry* constant);
