/* Type constructors: pointers, references, qualified types, pointers to members, array
   variants and string-literal arrays, each made once per base type and found again through
   the base type's derived-type list; the value types of expressions; copies of type records. */
#pragma once

#include "compiler_core/parser/tqf/types/types.h"

#include <cstdint>

type_entry* find_derived_type(type_entry* base, uint8_t kind, qualifier_set qualifiers, type_entry* class_type);

/* Null when the default-memory hook finds no memory for an unsettled type. */
type_entry* make_pointer_type(type_entry* type, bool apply_default, bool report);
/* Never null: a type that cannot get a memory attribute gives the pointer to the error type. */
type_entry* pointer_type_to(type_entry* type);
type_entry* make_lvalue_reference_type(type_entry* type, bool report = false);
type_entry* make_rvalue_reference_type(type_entry* type, bool report = false);
type_entry* add_reference_to_type(type_entry* type, bool rvalue, uint32_t qualifiers, const source_position* position);

type_entry* qualified_type(type_entry* type, uint32_t qualifiers, uint32_t extended);
type_entry* qualified_type_of(type_entry* type, uint32_t qualifiers, uint32_t extended);
type_entry* type_with_qualifiers_of(type_entry* type, type_entry* other);
type_entry* unqualified_type(type_entry* type);
type_entry* rvalue_type(type_entry* type);
type_entry* call_result_type(type_entry* routine_type);
type_entry* unref_rvalue_type(type_entry* routine_type);
type_entry* expr_value_type(type_entry* type);
type_entry* member_selection_type(type_entry* object_type, type_entry* ptr_to_member_type);
void strip_common_qualifiers(type_entry** type_a, type_entry** type_b);
type_entry* strip_typedef_level(type_entry* type);

type_entry* rebuild_array_type_chain(type_entry* array, type_entry* new_element);
type_entry* string_literal_array_type(uint8_t char_kind, uint32_t count_low, uint32_t count_high);
type_entry* char_string_literal_type(uint32_t count_low, uint32_t count_high);
type_entry* make_pointer_to_member_type(type_entry* member_type, type_entry* class_type);
/* The class a pointer to the member belongs to: the member's own, or past the anonymous structs
   and unions holding it the class they are members of; their offsets are added to `*offset`
   (when given). Null for a member outside classes. */
type_entry* class_naming_member(const source_corresp* member, uint64_t* offset);
/* The constant that points to a data member or a member routine of its class. */
void make_ptr_to_member_constant(constant_entry* constant, field_entry* field);
void make_ptr_to_member_constant(constant_entry* constant, routine_entry* routine);

void copy_type_contents(type_entry* dest, type_entry* source, bool keep_default_args);
type_entry* copy_type_contents_full(type_entry* source);
type_entry* unshare_routine_type_for_defaults(type_entry* routine_type);
type_entry* strip_param_qualifiers(type_entry* routine_type);
type_entry* copy_routine_type_without_class(type_entry* routine_type);
type_entry* copy_routine_type(type_entry* type, bool keep_default_args);
