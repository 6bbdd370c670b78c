/* The conversion of a value to another type, implicit or written: operands go through
   cast_operand_full, expression nodes through cast_node; constants are converted at
   translation time where they can be. Also the promotions of operands, bit fields included. */
#pragma once

#include "compiler_core/parser/tqf/exprutil/operands.h"

/* The operand must be an rvalue (or an error). `implicit` says the compiler inserted the
   conversion; `explicit_flag` is kept on the node of a written cast. */
void cast_operand_full(type_entry* type, operand* value, const source_position* position, bool check_access,
                       bool check_ambiguity, bool implicit, bool explicit_flag, bool no_class_conversion);
void cast_operand_simple(type_entry* type, operand* value, bool implicit);
void cast_operand(type_entry* type, operand* value, const source_position* position, bool check_access, bool implicit,
                  bool explicit_flag, bool no_class_conversion);
void promote_operand(operand* value);
/* Casts each operand not already of `type` to it; `left` may be null. */
void cast_operands_to_type(type_entry* type, operand* left, operand* right);

void cast_node(expr_node** slot, type_entry* type, bool check_access, bool check_ambiguity, bool implicit,
               bool explicit_flag, bool no_class_conversion, bool use_wrappers, const source_position* position);
void build_cast_conversion_node(bool implicit, expr_node** slot, type_entry* type, bool check_access,
                                bool check_ambiguity, bool explicit_flag, bool no_class_conversion,
                                const source_position* position);

/* The field a node selects when it selects a bit field, else null. */
field_entry* selected_bit_field(expr_node* node);
type_entry* type_after_bit_field_integral_promotion(expr_node* node);
/* The integral promotion of the operand's type, a bit field's by its width. */
type_entry* operand_promoted_type(operand* value);
