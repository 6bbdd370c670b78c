/* C++ initializers of objects: `T x(value);`, `T x(a, b);` and `T x = value;` of a class that
   needs construction, and `T x(value);` of scalars and arrays. */
#pragma once

#include "compiler_core/parser/tqf/decls/decl_parse_state.h"
#include "compiler_core/parser/tqf/il_alloc/il_entries.h"
#include "compiler_core/parser/tqf/il_alloc/statements.h"

/* The current token follows the "(" the declarator consumed; the one value is read and
   converted as by "=", and the ")" consumed (error 18 when something else follows the value,
   with recovery at the ")"). Answers the constant, or
   null when the value became a dynamic initialization (in `*out_dynamic_init`); `*out_range`
   ends at the ")". */
constant_entry* scan_direct_scalar_initializer(bool static_storage, type_entry* type, decl_parse_state* state,
                                               dynamic_init** out_dynamic_init, source_range* out_range);
/* `auto x(value)` (the "(" consumed): the value, read ahead inside the parentheses, gives the
   variable its type; the initializer's scan then takes the value up as it would after "=". */
void deduce_auto_type_from_parenthesized_value(decl_parse_state* state, bool static_storage);
/* The values of `T x(a, b)` for a class with constructors (the "(" consumed): the constructor
   call they select, with the class's destructor registered; null after an error. */
dynamic_init* scan_direct_class_initializer(type_entry* class_type, const source_position& position,
                                            source_range* out_range);
/* The value of `T x = value;` for a class that needs construction (the "=" consumed): the copy
   of the value or the converting constructor's call, with the class's destructor registered;
   null after an error (144 when nothing converts the value). `*out_range` ends at the value. */
dynamic_init* scan_class_copy_initializer(type_entry* class_type, const source_position& position,
                                          source_range* out_range);
/* `T x(value)` for a class that needs construction but declares no constructor (the "("
   consumed): the one value as by "=", then the ")" (error 18 when more follows). */
dynamic_init* scan_direct_class_copy_initializer(type_entry* class_type, const source_position& position,
                                                 source_range* out_range);
