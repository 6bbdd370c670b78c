/* The small questions asked of types: typedef skipping in its several forms, the kind
   predicates, component access and a few type utilities. None of them allocates except
   type_without_cv; all see through typedefs and qualified types as their names say. */
#pragma once

#include "compiler_core/parser/tqf/types/types.h"

#include <cstdint>

/* Typedef skipping. */
type_entry* f_skip_typerefs(type_entry* type);
type_entry* skip_typedefs(type_entry* type);
type_entry* skip_unnamed_typerefs(type_entry* type);
type_entry* skip_typerefs_until_flagged(type_entry* type);
type_entry* skip_unqualified_nondependent_typerefs(type_entry* type);

/* Predicates. */
bool type_is_error(type_entry* type);
bool type_is_routine(type_entry* type);
bool type_is_incomplete(type_entry* type);
bool type_is_array_without_bound(type_entry* type);
bool class_type_has_body(type_entry* type);
bool type_is_object(type_entry* type);
bool type_is_complete_object(type_entry* type);
bool type_is_void(type_entry* type);
bool type_is_nullptr_t(type_entry* type);
bool type_is_flagged_nullptr_t(type_entry* type);
bool type_is_named_nullptr_t(type_entry* type);
bool type_is_integral_non_enum(type_entry* type);
bool type_is_signed_integral(type_entry* type);
bool type_is_enum(type_entry* type);
/* A C++0x `enum class` (or `enum struct`), typedefs skipped. */
bool type_is_scoped_enum(type_entry* type);
bool type_is_integral(type_entry* type);
bool type_is_bool(type_entry* type);
bool type_is_character(type_entry* type);
bool type_is_floating(type_entry* type);
bool type_is_real_floating(type_entry* type);
bool type_is_imaginary_or_complex(type_entry* type);
bool type_is_imaginary(type_entry* type);
bool type_is_complex(type_entry* type);
bool type_is_arithmetic(type_entry* type);
bool type_is_arithmetic_non_enum(type_entry* type);
bool type_is_pointer_not_reference(type_entry* type);
inline bool is_pointer_type(type_entry* type) { return type_is_pointer_not_reference(type); }
bool types_are_both_pointers(type_entry* a, type_entry* b);
bool type_is_reference(type_entry* type);
inline bool is_reference_type(type_entry* type) { return type_is_reference(type); }
bool type_is_lvalue_reference(type_entry* type);
inline bool is_lvalue_reference_type(type_entry* type) { return type_is_lvalue_reference(type); }
bool type_is_rvalue_reference(type_entry* type);
bool types_are_both_references(type_entry* a, type_entry* b);
bool type_is_pointer_or_reference(type_entry* type);
inline bool is_pointer_or_reference_type(type_entry* type) { return type_is_pointer_or_reference(type); }
bool type_is_arithmetic_or_pointer(type_entry* type);
bool type_is_array(type_entry* type);
bool type_is_char_array(type_entry* type);
bool type_is_wchar_array(type_entry* type);
bool type_is_any_char_array(type_entry* type);
bool type_is_target_designated_integer(type_entry* type);
bool type_is_class(type_entry* type);
/* An incomplete class that is an instance of a class template: instantiating it may complete it. */
bool type_is_uninstantiated_class_instance(type_entry* type);
bool type_is_nondependent_class(type_entry* type);
bool type_is_union(type_entry* type);
bool type_is_transparent_union(type_entry* type);
bool type_is_array_or_class(type_entry* type);
bool type_is_ptr_to_member(type_entry* type);
bool type_is_template_param(type_entry* type);
bool class_has_scope_wrapup_flag(type_entry* type);
bool type_is_polymorphic_class(type_entry* type);
bool type_is_abstract_class(type_entry* type);
bool type_is_auto_placeholder(type_entry* type);
/* A template parameter, or a class flagged as depending on one. */
bool type_is_template_dependent(type_entry* type);

/* Component access. */
type_entry* array_element_type(type_entry* type);
type_entry* innermost_array_element_type(type_entry* type);
type_entry* type_or_innermost_element_type(type_entry* type);
uint64_t num_array_elements(type_entry* type);
bool array_has_dependent_bound(type_entry* type);
type_entry* type_pointed_to(type_entry* type);
type_entry* pm_member_type(type_entry* type);
type_entry* pm_class_type(type_entry* type);
/* `found` may be null. */
type_entry* declarator_component_type(type_entry* type, bool* found);
uint8_t type_alignment(type_entry* type);
qualifier_set cumulative_type_qualifiers(type_entry* type, bool stop_at_arrays);
/* A member of this type cannot be assigned: a reference, or const at some level. */
bool type_is_const_or_reference(type_entry* type);
/* Const at some level of the type (through typedefs and array element types); false for none. */
bool type_is_const_qualified(type_entry* type);
/* A struct or union with a field whose type (the element type of an array) is const, or with a
   struct or union field that has one in turn: its objects cannot be assigned as a whole. */
bool has_const_field(type_entry* class_type);
/* The const and volatile qualifiers at some level of the type (through typedefs and arrays). */
uint32_t cv_qualifiers_of(type_entry* type);
bool second_type_adds_qualifiers(type_entry* a, type_entry* b);
bool typeref_chain_has_typedef_name(type_entry* type);
bool typedef_of_requalified_array(type_entry* type, type_entry** result);

/* Small type utilities. */
type_entry* type_without_cv(type_entry* type);
uint8_t signedness_neutral_int_kind(type_entry* type);
bool int_kinds_match_ignoring_sign(type_entry* a, type_entry* b);
/* `throw()`: whatever the exception setting. */
bool routine_type_has_empty_throw_list(type_entry* routine_type);
bool routine_type_is_nothrow(type_entry* routine_type);
/* The number of parameters a prototyped routine type declares (an ellipsis not counted). */
uint32_t routine_parameter_count(type_entry* routine_type);
bool types_are_64bit_and_narrower_integer(type_entry* a, type_entry* b);
bool some_integer_size_in_range(uint64_t high, uint64_t low);
