/* Initializer constants in the temporary pool: integer elements and the aggregates made only
   of them live there while an initializer is read. At its end an aggregate of integers becomes
   one packed constant (a byte string of LEB128 numbers, one per integer of the object, zero
   for what the initializer leaves out); everything else becomes ordinary IL constants. */
#pragma once

#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"

#include <cstdint>

inline bool is_pooled_constant(const constant_entry* constant) { return constant->flags_a & cfa_pooled; }

/* The bound of one array level (its elements may be arrays again). */
inline uint64_t array_element_count(type_entry* array) { return f_skip_typerefs(array)->array.element_count; }

/* An integer of integer type is copied into a pooled record; any other constant is duplicated
   into the current region; null gives an empty pooled record. */
constant_entry* copy_scalar_initializer_constant(constant_entry* constant);
bool is_integral_integer_constant(constant_entry* constant);
/* The IL constant for a possibly pooled one; the pooled records are given back. */
constant_entry* finalize_pooled_constant(constant_entry* constant);
/* Gives back every constant of the list (the elements of pooled aggregates first). */
void release_pooled_constants(constant_entry* list);
/* Bytes of the packed form, 0 when the constant cannot be packed. With a cursor (the constant
   must be pooled) the bytes are written and the pooled records given back. */
uint64_t pack_integer_aggregate(constant_entry* constant, uint8_t** write_cursor);
/* Bytes of a zero-filled object of the type in packed form, 0 when it cannot be packed. */
uint64_t packed_zero_fill_size(type_entry* type, uint8_t** write_cursor);
/* The final IL constant of an initializer. */
constant_entry* finish_initializer_constant(constant_entry* constant);
/* A pooled aggregate of the type holding the list. */
constant_entry* make_pooled_aggregate(type_entry* type, constant_entry* first, constant_entry* last);
