/* Derived-to-base conversions of operands: an object of a derived class, or a pointer to one,
   taken as its base subobject wherever a base-class object, reference or pointer is wanted. */
#pragma once

#include "compiler_core/parser/tqf/exprutil/operands.h"

/* The class an operand holds, or points to when `through_pointer`, after typedefs; null when
   that is no class. */
type_entry* operand_class(const operand* value, bool through_pointer);

/* The operand (a class object, or a pointer to one) becomes its subobject of `base_class`, a base
   of its class or that class itself: an lvalue stays an lvalue, a pointer points to the
   subobject. An ambiguous base (286) or one not accessible here (269) is reported, and the
   operand becomes an error operand. */
void convert_operand_to_base_class(operand* value, type_entry* base_class);
