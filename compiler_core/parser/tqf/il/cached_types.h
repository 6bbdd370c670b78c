/* The basic types of a translation unit, each made once on first request (integer types by
   kind, the explicitly signed variants, the floating, complex and imaginary types, void, bool,
   wchar_t, the error type, std::nullptr_t and the placeholder type); the derived-type list
   entries; and the IL's one-time and per-compilation set-up. */
#pragma once

#include "compiler_core/parser/tqf/types/types.h"

#include <cstdint>

type_entry* cached_integer_type(uint8_t int_kind);
/* The first integer type of the signedness as wide as a pointer of `pointer_type` (the signed
   and unsigned kinds from the character ones up); null when none is. */
type_entry* integer_type_of_pointer_width(type_entry* pointer_type, bool is_signed);
/* The distinct type written with `signed`, for the signed kinds from short up. */
type_entry* signed_integer_type(uint8_t int_kind);
type_entry* other_signedness_integer_type(uint8_t int_kind);
type_entry* cached_wchar_t_type();
/* The wchar_t type when wchar_t is a keyword, else the plain integer type of its kind. */
type_entry* wchar_t_type();
type_entry* cached_bool_type();
type_entry* cached_float_type(uint8_t float_kind);
type_entry* cached_complex_type(uint8_t float_kind);
type_entry* cached_imaginary_type(uint8_t float_kind);
/* Whether the unit has made a complex or imaginary type (asking does not make one). */
bool complex_or_imaginary_type_cached();
/* The complex or imaginary type of the floating kind when the unit has made it, else null. */
type_entry* complex_type_if_made(uint8_t float_kind);
type_entry* imaginary_type_if_made(uint8_t float_kind);
type_entry* cached_void_type();
type_entry* cached_error_type();
type_entry* cached_type_kind15();
type_entry* cached_unknown_type();
/* One error-kind type kept for references to types without a memory, made on first use. */
type_entry* cached_reference_error_type();

/* A built-in class type of the given kind with its predeclared class symbol. */
type_entry* make_predeclared_class_type(uint8_t type_kind, const char* name);

/* The referenced type of a reference: settled through the default memory attribute; with
   `use_error_type`, the error type when no memory fits. */
type_entry* memory_attributed_referenced_type(type_entry* type, bool use_error_type);

/* Pushes an entry on the base type's derived-type list. */
void add_derived_type_entry(uint8_t kind, type_entry* base, type_entry* derived);
/* Base types whose derived-type lists hold temporary entries, in the current translation unit. */
struct registered_base_type {
  registered_base_type* next;
  type_entry* type;
};
extern registered_base_type* registered_base_types;
void register_base_type(registered_base_type** list, type_entry* type);
void drop_temporary_derived_type_entries();

/* The string-literal array types by character kind (4) and element count (0-80). */
inline constexpr int32_t string_literal_char_kinds = 4;
inline constexpr int32_t string_literal_cached_counts = 81;
using string_literal_type_cache = type_entry* [string_literal_char_kinds][string_literal_cached_counts];
extern string_literal_type_cache* string_literal_types;
string_literal_type_cache* new_string_literal_type_cache();

void il_init_for_compilation();
void il_one_time_init();
