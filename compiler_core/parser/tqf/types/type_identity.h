/* Type identity, compatibility and same representation, with flag words that switch single
   language rules for the callers that need them; composite types; whether overloads can be
   told apart; the exception specifications of routine types. */
#pragma once

#include "compiler_core/parser/tqf/types/types.h"

#include <cstdint>

/* Flags of f_identical_types. */
enum identity_flag : uint32_t {
  itf_ignore_reference_flags = 0x00001,
  itf_member_matches_nonmember = 0x00002,
  itf_cross_unit = 0x00004,
  itf_tolerate_param_identity = 0x00008,
  itf_exact_param_identity = 0x00010,
  itf_ignore_top_qualifiers = 0x00020,
  itf_template_params_by_record = 0x00040,
  itf_reference_matches_referred = 0x00080,
  itf_compare_typeof_expressions = 0x00100,
  itf_same_typedefs = 0x10000,
};

/* Flags of types_are_compatible. */
enum compatibility_flag : uint32_t {
  tcf_error_matches_all = 0x0001,
  tcf_ignore_top_qualifiers = 0x0002,
  tcf_unbounded_arrays = 0x0004,
  tcf_typeref_basic_qualifiers = 0x0008,
  tcf_relaxed_linkage = 0x0010,
  tcf_param_qualifiers = 0x0020,
  tcf_member_types_only = 0x0040,
  tcf_ignore_this_and_class = 0x0080,
  tcf_distinct_enums = 0x0100,
  tcf_no_default_promotion = 0x0200,
  tcf_return_ignores_qualifiers = 0x0400,
  tcf_reference_matches_referred = 0x0800,
  tcf_compare_typeof_expressions = 0x1000,
};

/* The language switches of identity and compatibility that the adapter sets. */
struct type_identity_config {
  /* The language linkage is part of a routine type. */
  bool linkage_in_type;
  /* Linkage compatibility may be relaxed by callers. */
  bool relaxed_linkage_allowed;
  /* Linkage kinds beyond C and C++ are configured (linkage 0 is accepted). */
  bool custom_linkage_kinds;
  /* Integers of the same representation must agree in kind, ignoring sign. */
  bool representation_compares_int_kinds;
  /* Array parameters are adjusted as in C++ before comparison. */
  bool adjust_array_parameters;
};

extern type_identity_config type_identity_settings;

/* What identity asks of the template code, installed when it exists. */
struct type_identity_hook_table {
  /* Whether two template argument lists name one instance, under the template code's
     comparison flags. */
  bool (*template_arg_lists_equivalent)(template_arg_entry* a, template_arg_entry* b, uint32_t flags);
};
extern type_identity_hook_table type_identity_hooks;

/* Flags of the comparison of two template argument lists (`equiv_template_arg_lists`). */
enum arg_list_compare_flag : uint32_t {
  alc_error_matches = 0x01,       /* an error type or constant matches anything */
  alc_lenient = 0x02,             /* null lists, kind and length mismatches give 0 */
  alc_strip_typedefs = 0x04,      /* unequal types are compared again without typedefs */
  alc_same_parameter = 0x08,      /* nontype arguments naming one parameter match */
  alc_strict = 0x10,              /* constants, types and templates compared strictly */
  alc_length_may_differ = 0x20,   /* length and kind mismatches give 0 */
};

int f_identical_types(type_entry* a, type_entry* b, uint32_t flags);
int identical_types_strict(type_entry* a, type_entry* b);
/* The two types are the same once their top-level qualifiers are set aside. */
bool same_unqualified_type(type_entry* a, type_entry* b);
int types_are_compatible(type_entry* a, type_entry* b, uint32_t flags);
int types_have_same_representation(type_entry* a, type_entry* b);
bool routine_linkages_are_identical(uint8_t l1, uint8_t l2);
bool routine_linkages_are_compatible(uint8_t l1, uint8_t l2, bool relaxed);
bool class_template_instances_identical(type_entry* a, type_entry* b, bool relaxed, bool strict_args);
bool type_is_generic_pointer_compatible(type_entry* type);
bool check_transparent_union_types(type_entry* a, type_entry* b);

int check_exception_spec_compatibility(type_entry* a, type_entry* b);
int exception_spec_is_wider(type_entry* a, type_entry* b);
bool exception_type_is_covered(type_entry* thrown, type_entry* allowed);

type_entry* composite_type(type_entry* a, type_entry* b);
type_entry* composite_type_for_merge(type_entry* a, type_entry* b);
type_entry* common_pointer_type(type_entry* a, type_entry* b);

struct symbol_entry;
int overload_distinguishable(symbol_entry* symbol, type_entry* routine_type, bool is_template, int32_t* message);

/* Installs identity and compatibility as the IL's answers (il/unit_services.h). */
void install_type_identity_answers();
