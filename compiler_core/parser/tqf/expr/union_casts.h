/* The GNU C cast of a value to a union type that has a member of the value's type. */
#pragma once

#include "compiler_core/parser/tqf/exprutil/operands.h"

struct field_entry;

/* The first member that can hold the value, or null. */
field_entry* find_union_member_for_cast(operand* value, type_entry* union_type);
/* The value becomes the union initialized through `member`. */
void make_union_cast_value(type_entry* union_type, field_entry* member, operand* value);
