/* Questions about everything a type is built from (variable-length arrays, the error type,
   template parameters, local and unnamed-namespace types), the small questions and settings
   about declarator levels, alignment and overloading, and the types rebuilt with typedefs,
   default arguments or parameter qualifiers removed at every level. */
#pragma once

#include "compiler_core/parser/tqf/types/types.h"

#include <cstdint>

struct base_class_entry;
struct constant_entry;
struct expr_node;
struct symbol_entry;

/* An enumeration's constants in declaration order, linked by `next`; null when it has none. */
constant_entry* enumeration_constants(type_entry* enum_type);

/* Language modes the type queries read; set with the options. */
struct type_query_config {
  /* Template parameters of enclosing class template instances take part in deduction. */
  bool extended_template_mode;
  /* Local and unnamed types are accepted as template arguments. */
  bool local_types_as_template_args;
  /* Enumerated types take part in operator overloading. */
  bool enums_overload_operators;
  /* Incomplete classes whose definition is open count as being defined. */
  bool open_class_definitions;
  /* Either of the two compatibility modes that record the types a linkage name needs. */
  bool linkage_compatibility_mode;
  /* Run-time type information is recorded also inside templates. */
  bool type_info_in_templates;
};
extern type_query_config type_query_settings;

/* Variably modified types and variable-length arrays. */
bool type_is_variably_modified(type_entry* type);
bool is_vla_type(type_entry* type);
bool type_contains_vla(type_entry* type);
bool type_contains_vla_with_return(type_entry* type);
bool type_contains_unrecorded_vla(type_entry* type);
bool type_contains_unfinished_vla(type_entry* type);
bool vla_dimension_has_side_effects(type_entry* type);
/* Error 1404 at `position` for a pointer to member of a variable-length array type, which
   becomes the error type; answers whether that happened. */
bool reject_ptr_to_member_of_vla(type_entry* type, const source_position* position);

/* The error type and local or unnamed types. */
bool type_contains_error_type(type_entry* type);
bool type_involves_unnamed_namespace_type(type_entry* type);
bool type_involves_local_type(type_entry* type);
bool type_involves_local_or_unnamed_namespace_type(type_entry* type);
/* Whether the type may not be a template argument: a local type (with whether it is unnamed
   or variably modified) or a variable-length array. */
bool template_arg_type_check(type_entry* type, bool* unnamed, bool* variably_modified, bool* vla);
void mark_linkage_types(type_entry* type);
/* Warning 1215 at `position` for each deprecated class, enumeration or typedef the type names;
   a named typedef or a template-dependent component is not looked into. */
void check_type_references(type_entry* type, const source_position* position);

/* Template dependence. */
bool is_or_contains_deduced_template_param(type_entry* type);
bool type_uses_template_param_constant(type_entry* type, constant_entry* constant);
bool type_uses_class_template(type_entry* type, symbol_entry* class_template);
bool type_is_template_dependent_deep(type_entry* type);
bool type_is_template_dependent_wide(type_entry* type);
bool type_uses_template_param(type_entry* type);
bool type_uses_specific_template_param(type_entry* type, type_entry* param);

/* Small questions. */
/* Whether a template declaration or a template context is open on the scope stack. */
bool template_context_in_effect();
/* Whether `base` is a virtual base of `class_type`. */
bool is_virtual_base_of(type_entry* class_type, type_entry* base);
/* Whether the base class of `record` is a virtual base of the class of one of `type`'s bases. */
bool some_base_has_virtual_base(base_class_entry* record, type_entry* type);
/* Records that the type's run-time type information is needed (once per type): for typeid,
   thrown and caught objects and dynamic casts. */
void mark_type_info_needed(type_entry* type);
bool type_may_have_overloaded_operators(type_entry* type);
bool types_may_have_overloaded_operators(type_entry* a, type_entry* b);
bool type_is_volatile_or_flagged_class(type_entry* type);
type_entry* innermost_declarator_base_type(type_entry* type);
/* Warning 1262 when the type already has an explicit alignment; `alignment` replaces it. */
void set_explicit_alignment(type_entry* type, uint8_t alignment, const source_position* position);
bool class_is_being_defined(type_entry* type);
/* The word later stages keep per class or typedef (-1 until set); null for other kinds. */
int32_t* type_index_word(type_entry* type);
bool type_is_pointer_to_void(type_entry* type);

/* The complete object type an lvalue, or the object a pointer points to, designates when it
   is known at compile time; null otherwise. */
type_entry* complete_object_type_of_lvalue(expr_node* expr, bool this_ok);
type_entry* complete_object_type_of_pointer(expr_node* expr, bool this_ok);

/* Types rebuilt at every level. */
type_entry* strip_typedefs_deep(type_entry* type);
type_entry* strip_default_args_deep(type_entry* type);
type_entry* strip_param_qualifiers_deep(type_entry* type);
type_entry* mark_vla_arrays_deep(type_entry* type);
/* Of a type lowered into a typedef: the pointer-to-member or std::nullptr_t form it had,
   through typedef chains; the type itself otherwise. */
type_entry* member_pointer_form(type_entry* type);
