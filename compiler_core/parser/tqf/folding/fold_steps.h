/* The folding steps behind the operator dispatch: one routine per operation and operand
   class, each computing into `result` (already reset and typed) and raising its message in
   the diagnostic triple. Shared by the operator dispatch and the conversions. */
#pragma once

#include "compiler_core/parser/tqf/folding/folding.h"

/* Integers. */
void do_inegate(constant_entry* operand, constant_entry* result, fold_diagnostic* diagnostic);
void do_icomplement(constant_entry* operand, constant_entry* result);
void do_lnot(constant_entry* operand, constant_entry* result, fold_outcome* outcome);
void do_integer_arithmetic(uint8_t op, constant_entry* left, constant_entry* right, constant_entry* result,
                           fold_diagnostic* diagnostic);
void do_shift(uint8_t op, constant_entry* left, constant_entry* right, constant_entry* result,
              fold_diagnostic* diagnostic);
void do_bitwise(uint8_t op, constant_entry* left, constant_entry* right, constant_entry* result);
void do_icompare(uint8_t op, constant_entry* left, constant_entry* right, constant_entry* result);
void do_imin_max(uint8_t op, constant_entry* left, constant_entry* right, constant_entry* result);
void do_land_lor(uint8_t op, constant_entry* left, constant_entry* right, constant_entry* result,
                 fold_outcome* outcome);
/* The low `width` bits of a value, sign-extended for a signed type. */
uint64_t cut_to_width(uint64_t value, uint32_t width, bool is_signed);
/* A zero in a float kind. */
pa_float_image float_zero(uint8_t kind);
/* Whether the comparison `op` holds for an ordering (-1, 0, 1) of its operands. */
bool comparison_holds(uint8_t op, int order, const char* routine);
/* The result as an integer constant of its own type. */
void set_integer_result(constant_entry* result, uint64_t value);

/* Floating, imaginary and complex values. */
void do_fnegate(constant_entry* operand, constant_entry* result, fold_diagnostic* diagnostic);
void do_float_arithmetic(uint8_t op, constant_entry* left, constant_entry* right, constant_entry* result,
                         fold_diagnostic* diagnostic);
void do_complex_arithmetic(uint8_t op, constant_entry* left, constant_entry* right, constant_entry* result,
                           fold_diagnostic* diagnostic);
void do_mixed_imaginary(uint8_t op, constant_entry* left, constant_entry* right, constant_entry* result,
                        fold_diagnostic* diagnostic);
void do_fcompare(uint8_t op, constant_entry* left, constant_entry* right, constant_entry* result);
void do_ccompare(uint8_t op, constant_entry* left, constant_entry* right, constant_entry* result);
void do_fmin_max(uint8_t op, constant_entry* left, constant_entry* right, constant_entry* result);
/* The float kind a type computes in (real, imaginary and complex types alike). */
uint8_t float_kind_of_type(type_entry* type);
