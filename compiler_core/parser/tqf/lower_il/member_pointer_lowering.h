/* Pointers to members in the lowered IL. A pointer to data member is an integer: the member's
   byte offset in the class, -1 for null. A pointer to member function is a structure of two
   members: "f", a union of the function's address ("fptr") and, for a virtual function, its byte
   offset in the virtual table ("voff"); and "d", twice the adjustment of `this` plus 1 for a
   virtual function. The null pointer to member function is all zero. */
#pragma once

#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/il/expr_nodes.h"

/* A null pointer to a data member: no member has this offset. */
inline constexpr uint64_t null_data_member_pointer = ~uint64_t(0);

/* The pointer-to-member-function structure, made once per unit. */
type_entry* member_function_pointer_type();
/* What a pointer-to-member type stands for once lowered: the structure or the offset integer. */
type_entry* member_pointer_representation(type_entry* ptr_to_member_type);
/* A pointer-to-member constant becomes the structure's aggregate or the offset integer. */
void lower_member_pointer_constant(constant_entry* constant);
/* ".*" on an object and "->*" on a pointer through a pointer to data member, operands lowered:
   the member at the object's address plus the offset. */
void lower_member_pointer_access(expr_node* node);
/* A call through a pointer to member function, operands lowered: `this` adjusted by half of
   "d", the function taken from "fptr", or for a virtual one (low bit of "d" set) from the
   object's virtual table at "voff", then an ordinary call. */
void lower_member_function_pointer_call(expr_node* call);
/* A conversion between pointers to members, operand lowered: between a class and its base the
   base's offset moves a non-null value; otherwise the value is the operand's. */
void lower_member_pointer_cast(expr_node* node);
/* Whether the expression's value is a pointer to member, lowered or not. */
bool is_member_pointer_value(const expr_node* node);
/* "==" and "!=" of pointers to member functions, operands lowered: the same function and
   adjustment, or both null; pointers to data members compare as their offsets do. */
void lower_member_pointer_comparison(expr_node* node);
/* The conversion to bool: an offset other than -1; a function, or a virtual one's mark. */
void lower_member_pointer_truth(expr_node* node);
/* The arguments a call passes to its routine's ellipsis that are pointers to data members,
   operands lowered: each promoted as the integer it has become. */
void promote_ellipsis_member_pointer_arguments(expr_node* call);
/* One such argument: its promoted type when that differs from the offset integer's, by a
   conversion, or for a constant by the constant's own type. */
void do_ptr_to_data_member_arg_promotion_on_node(expr_node* argument);
/* A new compilation makes the structure again, in its own IL. */
void member_pointer_lowering_reset_unit();
void member_pointer_lowering_register_unit_variables();
