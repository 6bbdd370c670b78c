/* Operands used as objects rather than values: taking an lvalue's address (folded to an
   address constant where the context allows), the bit-field rule, and the checks and marks of
   an lvalue that is modified. */
#pragma once

#include "compiler_core/parser/tqf/exprutil/operands.h"

/* `address_position` given: the operator's position for a written `&`. */
void take_address_of_or_reference_to_lvalue(operand* value, bool as_reference, bool rvalue_reference,
                                             bool fold, const source_position* address_position);
void take_address_of_lvalue(operand* value, const source_position* address_position);
/* Message 139 for the address of a bit field; answers whether the operand became an error. */
bool check_bit_field_address(operand* value, const source_position* position);

/* Marks the operand's references as modified (and read, with `read_too`). */
void modifying_lvalue(operand* value, bool read_too);
/* C++: the result of a prefix increment or an assignment is the object it modified, an lvalue
   of the operand's (qualified) type; an error result stays an rvalue error. */
void make_prefix_result_lvalue(operand* result, const operand* value, type_entry* lvalue_type);
/* Whether the operand may be assigned to; message 137 when not. */
bool check_modifiable_lvalue(operand* value);
/* The GNU rules under which some rvalues (casts, conditionals, commas) may be assigned to. */
void make_gnu_lvalue(operand* value, bool look_through_casts, bool same_size_ok);
void make_gnu_lvalue_simple(operand* value, bool look_through_casts);
/* C: whether a cast from `source` to `target` may be undone to assign through it. */
bool types_compatible_for_lvalue_cast(type_entry* target, type_entry* source);

/* Whether an rvalue form designates an object; unless `check_only` it is rewritten in place as
   that lvalue, with the type of the object in `type`. `looked_through` receives the written
   cast that `look_through_casts` skipped, when there was one. */
bool reconstruct_lvalue_expr(expr_node* node, bool check_only, bool gnu_c, bool look_through_casts,
                             type_entry** type, expr_node** looked_through);
/* The type two lvalue alternatives of a conditional meet in, or null. */
type_entry* unified_lvalue_type(expr_node* second, expr_node* third);
expr_node* address_of_reconstructed_lvalue(expr_node* node, bool* ok);

/* The GNU lvalue cast: an lvalue seen as another type (C and GNU C++ only). */
void lvalue_cast(operand* value, type_entry* type, bool flag);
expr_node* make_lvalue_cast_node(expr_node* node, type_entry* type, bool flag);
