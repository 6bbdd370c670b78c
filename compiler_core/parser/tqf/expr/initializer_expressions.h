/* The expression entries of initializers: the value of an object of static storage, which
   must be constant; a value that may also be computed at run time; and a value that is only
   read because its declaration is already in error. Each scans one expression (a comma ends
   it) on a stack of its own and converts it to the initialized type. */
#pragma once

#include "compiler_core/parser/tqf/exprutil/operands.h"

#include <cstdint>

struct symbol_entry;

/* What the initializer entries call in the initializer module built above them: the check that
   a string literal fits a character array (an array without bound gets the string's; a string
   one character too long loses its terminating zero), and the completion of an array type
   without bound. Installed by the front end's initialization; a call before then stops. */
struct initializer_service_table {
  bool (*fit_string_to_char_array)(type_entry** in_out_type, constant_entry* string, bool* out_too_long);
  /* The array type without bound completed with `count` elements. */
  void (*make_array_type_with_bound)(type_entry** in_out_type, uint64_t count);
};
extern initializer_service_table initializer_services;

/* The conversion of an initializing value to the object's type: the operand becomes an rvalue
   of `type`, or an error operand after message 144. */
void convert_operand_by_initialization(operand* value, type_entry* type, bool static_storage);

/* `values` (may be null) is the declaration's queue of values scanned ahead; while it holds
   one, the entries take it instead of reading tokens. `declared` is the entity initialized
   (null for the elements of a compound literal). */

/* A constant of `type` (the error constant after a reported error). In GNU C and GNU C++ an
   array takes a whole array value: a string literal a character array it fits, another array
   value of a compatible type itself. */
void scan_constant_initializer(type_entry* type, symbol_entry* declared, operand_list* values,
                               constant_entry* constant);

/* Either a constant (answers true, `constant` filled) or an expression node of `type` in
   `node` (answers false). An erroneous value is the error constant. */
bool scan_initializer_expression(type_entry* type, symbol_entry* declared, bool static_storage,
                                 operand_list* values, constant_entry* constant, expr_node** node);

/* One element of a braced list that may initialize a whole structure (or, in GNU C, a whole
   array) element of `type`. Answers false when the value belongs to the element's first
   scalar member instead: it is then queued at the front of `values` for the elided braces.
   Otherwise the value is the constant (`*out_is_constant`) or the expression node. */
bool scan_aggregate_initializer_expression(type_entry* type, bool static_storage, operand_list* values,
                                           bool* out_is_constant, constant_entry* constant, expr_node** node);

/* The value of a character array's initializer that starts with "(": true with the string in
   `string` when the value is a string literal in parentheses; otherwise the value is queued at
   the front of `values` for the array's elements, and false. */
bool scan_parenthesized_string_initializer(bool static_storage, operand_list* values, constant_entry* string);

/* Reads a value ahead of the type it initializes: a copy in `value`, the value itself queued
   at the front of `values` for the initializer scan. */
void prescan_initializer_expression(bool static_storage, operand* value, operand_list* values);

/* Reads the value and drops it. */
void scan_discarded_initializer();
