/* Complex and imaginary values for a back end that knows neither: a complex value is a
   structure holding an array of its two real parts, an imaginary value its real coefficient,
   and every complex operation and every conversion to or from a complex or imaginary type is a
   call of a run-time routine, declared once per unit on first use. */
#pragma once

#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/il/expr_nodes.h"

#include <cstdint>

/* The structure standing for the complex type of a floating kind (0 float, 1 double, 2 long
   double): "_Complex_float" and so on, with the single field "_Val". */
type_entry* lowered_complex_type(uint8_t float_kind);

/* Operation nodes replaced by run-time calls (the operation type must be complex). */
void lower_complex_negate(expr_node* node);
void lower_complex_add(expr_node* node);
void lower_complex_subtract(expr_node* node);
void lower_complex_multiply(expr_node* node);
void lower_complex_divide(expr_node* node);
void lower_complex_eq(expr_node* node);
void lower_complex_ne(expr_node* node);
/* Operators 37 and 38: the negation of a multiplication or division. */
void lower_sign_changing_operation(expr_node* node);
/* Operators 39-42: a complex temporary assigned its real and imaginary parts. */
void lower_real_imag_add_subtract(expr_node* node);

/* Operator 19 through the bool conversion; operator 5 through the conversion rules when either
   type is complex or imaginary. */
void lower_c99_cast(expr_node* node);
void lower_c99_conversion(expr_node* node);
/* The expression converted to the type, one of the two complex or imaginary. */
expr_node* convert_complex_operand(expr_node* expression, type_entry* type);
/* A `!=` used as a condition whose operands may be complex. */
void lower_c99_ne_operand(expr_node* node);

void lower_complex_constant(constant_entry* constant);
/* An imaginary constant becomes real; a complex one a reference to its static variable. */
void lower_c99_constant_expression(expr_node* node);
/* A complex constant lowered into its static variable: the variable's complex type. */
bool is_lowered_complex_constant(constant_entry* constant, type_entry** complex_type);
/* The cached complex and imaginary types of the unit become typedefs of what stands for them. */
void declare_c99_arithmetic_typedefs();

void complex_lowering_register_unit_variables();
void complex_lowering_reset_unit();
