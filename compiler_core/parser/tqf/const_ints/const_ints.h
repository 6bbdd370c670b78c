/* Target integer constants: a value is one 64-bit word whatever its type; the integer kind of
   the type says how many bits count and whether they are read as signed. Reading, comparing
   and range-checking values, the folding operations with their overflow flags, text, and the
   sizes of the integer kinds. The host's `int` plays no part: every value is 64 bits. */
#pragma once

#include "compiler_core/parser/tqf/il/constants.h"

#include <cstdint>
#include <string>

bool constant_has_signed_type(constant_entry* constant);
int64_t signed_value_of_integer_constant(constant_entry* constant, bool* overflow);
uint64_t unsigned_value_of_integer_constant(constant_entry* constant, bool* negative);

int compare_integer_values(uint64_t a, bool a_signed, uint64_t b, bool b_signed);
int compare_integer_constants(constant_entry* c1, constant_entry* c2);
int compare_integer_constant_with_value(constant_entry* constant, int64_t value);
int compare_integer_constant_with_words(constant_entry* constant, uint32_t low, uint32_t high);
bool constant_fits_integer_kind(constant_entry* low, constant_entry* high, uint8_t int_kind);
bool value_fits_kind_maximum(uint64_t value, bool is_signed, uint8_t int_kind);
bool constant_is_kind_maximum(constant_entry* constant, uint8_t int_kind);
void integer_limits_constants(uint8_t int_kind, constant_entry* minimum, constant_entry* maximum);
uint32_t bits_needed_for_constant(constant_entry* constant);

/* In place on `a`; `overflow` reports overflow or an error and the wrapped result stays. */
void add_integer_values(uint64_t* a, uint64_t b, bool is_signed, bool* overflow);
void subtract_integer_values(uint64_t* a, uint64_t b, bool is_signed, bool* overflow);
/* The flag is set exactly when the true result does not fit a's signedness. */
void add_mixed_signedness(uint64_t* a, bool a_signed, uint64_t b, bool b_signed, bool* overflow);
void subtract_mixed_signedness(uint64_t* a, bool a_signed, uint64_t b, bool b_signed, bool* overflow);
void negate_integer_value(uint64_t* a, bool* overflow);
void multiply_integer_values(uint64_t* a, uint64_t b, bool is_signed, bool* overflow);
void divide_integer_values(uint64_t* a, uint64_t b, bool is_signed, bool* error);
void remainder_integer_values(uint64_t* a, uint64_t b, bool is_signed, bool* error);
void shift_left_integer_value(uint64_t* a, uint32_t count, bool* overflow);
void shift_right_integer_value(uint64_t* a, uint32_t count, bool signed_type, bool arithmetic);
/* a = 2^count - 1, count from 1 to 64. */
void low_bits_mask(uint64_t* a, uint32_t count);
/* The float image of the value in the float kind; answers the conversion's error flag. */
int integer_to_float(uint64_t value, bool is_signed, uint8_t float_kind, pa_float_image* result);

std::string integer_constant_to_text(constant_entry* constant);
std::string unsigned_to_text(uint32_t value);

uint32_t get_integer_size_and_alignment(uint8_t int_kind, uint64_t* size, uint8_t* alignment);
uint64_t integer_kind_size(uint8_t int_kind);
uint8_t int_kind_for_size_and_alignment(uint64_t size, uint8_t alignment, bool is_signed);
/* The first kind of that size and signedness (plain char not in the GNU modes); 23 for none. */
uint8_t integer_kind_of_size(uint32_t bits, bool is_signed);

/* The minimum and maximum of each integer kind (minimums as two's complement words). */
extern uint64_t integer_kind_minimum[integer_kind_count];
extern uint64_t integer_kind_maximum[integer_kind_count];
void init_integer_limits();
/* The module's start of a compilation: the limit tables. */
void const_ints_init_for_compilation();
