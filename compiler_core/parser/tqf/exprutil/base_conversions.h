/* Derived-to-base conversions of operands: an object of a derived class, or a pointer to one,
   taken as its base subobject wherever a base-class object, reference or pointer is wanted;
   and the casts of pointers between classes related by derivation, either way. */
#pragma once

#include "compiler_core/parser/tqf/exprutil/operands.h"

/* The class an operand holds, or points to when `through_pointer`, after typedefs; null when
   that is no class. */
type_entry* operand_class(const operand* value, bool through_pointer);

/* The operand (a class object, or a pointer to one) becomes its subobject of `base_class`, a base
   of its class or that class itself: an lvalue stays an lvalue, a pointer points to the
   subobject. An ambiguous base (286) or one not accessible here (269, unless `check_access` is
   false) is reported, and the operand becomes an error operand. */
void convert_operand_to_base_class(operand* value, type_entry* base_class, bool check_access = true);

/* Whether the class `derived` reaches its base `base_class` only through a way not accessible
   here (false for the class itself, and for a class that is not its base). */
bool base_is_inaccessible_from(type_entry* derived, type_entry* base_class);
/* Whether the operand's class (a class object, or a pointer to one) reaches its base
   `member_class` only through a way not accessible here. */
bool base_of_operand_is_inaccessible(const operand* value, type_entry* member_class);

/* The object of `member`, a member of its base `member_class` named through the derivation (no
   qualifier, no using-declaration) and accessible in that class, becomes that subobject. A way
   to the base not accessible here makes the member inaccessible as named: 265 for the member at
   `name_start`, and the conversion the name implies is not reported again (269). */
void convert_operand_to_member_class(operand* value, symbol_entry* member, type_entry* member_class,
                                     const source_position& name_start);

/* The object of a member that a using-declaration of `naming_class` names: it must reach
   `naming_class` from here (269 when not), and from there the member's own class `member_class`
   as that class does, which may be through a base private to it. An object of neither class
   (already the member's subobject) is converted as it is. */
void convert_operand_through_naming_class(operand* value, type_entry* naming_class, type_entry* member_class);

/* A cast of a pointer to a class into a pointer to a class related by derivation: to a base
   through its steps (286 when ambiguous), to a derived class back through them (287 when the
   base is ambiguous in it, 288 when it is virtual or reached through a virtual base); a path
   not accessible here is 269 (with `check_access`), a discretionary error: the conversion is
   made anyway. The node in `slot` becomes the conversion, or an error node. */
void convert_class_pointer_node(expr_node** slot, type_entry* target, bool check_access,
                                const source_position* position);
