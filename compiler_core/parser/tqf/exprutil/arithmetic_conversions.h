/* The common type of two operands: the usual arithmetic conversions (with the promotion of
   bit fields), the rules of imaginary and complex arithmetic, and the composite type of two
   pointers; plus the settings these rules read. */
#pragma once

#include "compiler_core/parser/tqf/exprutil/operands.h"

#include <cstdint>

struct operator_settings_record {
  /* long with unsigned int stays long even when the two have one size. */
  bool long_preserving_rules;
  /* C casts may stand where an lvalue is needed (the lvalue-cast compatibility option). */
  bool c_lvalue_casts;
  /* Types of one size count as compatible for an lvalue cast, floating ones included. */
  bool relaxed_lvalue_cast_types;
  /* The address of a bit field that exactly fills an integer type may be taken. */
  bool bit_field_address_compatibility;
  /* The pair void pointer and function pointer meet only with a message. */
  bool void_and_function_pointers_differ;
  /* The target's fixed-point types exist (they change the wording of shift operand checks). */
  bool fixed_point_types;
};
extern operator_settings_record operator_settings;

/* An operand, when given, supplies its type and a bit field's promotion. */
type_entry* usual_arithmetic_conversion_type(operand* operand1, type_entry* type1, operand* operand2,
                                             type_entry* type2);
/* 0-2 a float kind, 3 when neither type is floating. */
uint8_t float_kind_of_pair(uint8_t kind1, uint8_t kind2);

/* The operators with an imaginary operand: 1 with the result type and operator, else 0 and
   operator 98 for the ordinary rules. */
bool complex_arithmetic_conversion(uint16_t token, operand* left, operand* right, const source_position* position,
                                   type_entry** type, uint8_t* op);

/* Whether the pointer `from` converts implicitly to the pointer type `to`, memory attributes
   included. */
bool pointer_converts_implicitly(type_entry* from, type_entry* to);
/* Whether the address of an object of type `object` converts implicitly to a pointer to `to`
   (the object's memory reachable through it); a routine's address always does. */
bool address_converts(type_entry* object, type_entry* to);
/* The pointer type two pointer types meet in: the one the other converts to, with the
   qualifiers of both pointed-to types; null when neither converts to the other. */
type_entry* composite_of_pointer_types(type_entry* left_type, type_entry* right_type);
/* The type two pointer operands (or a pointer and a null pointer constant) meet in; the error
   type, with message 42 when `diagnose`, when they do not. */
type_entry* composite_pointer_type(operand* left, operand* right, const source_position* position, bool diagnose);
/* Pointers to members: C++, with the class code. */
type_entry* common_member_pointer_type(operand* left, operand* right, const source_position* position);
/* Operands of which one has std::nullptr_t type. */
type_entry* nullptr_operands_result_type(operand* left, operand* right, const source_position* position);
