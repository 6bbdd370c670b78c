/* Pointer-to-member operators of declarators. The name scanner turns "C::*" into one token
   whose locator holds the qualifier; the operator wraps the type so far in a pointer to member
   of that class, or, inside parentheses where the member type is not known yet, starts a
   placeholder level that the derived type list remakes. */
#pragma once

#include "compiler_core/parser/tqf/types/types.h"

/* The operator at the current pointer-to-member token over the type so far (null inside
   parentheses before any suffix); a qualifier that is not a class gives the error type (1764
   for an enumeration), so does a member type that may not be pointed to (558). */
type_entry* ptr_to_member_operator(type_entry* type, bool base_known);
/* A member type that is void or a reference is error 558; answers whether the type passed. */
bool check_ptr_to_member_type(type_entry* member_type);
/* The canonical pointer to member of `class_type` of the given member type; the error type
   stays. */
type_entry* ptr_to_member_of(type_entry* member_type, type_entry* class_type);
