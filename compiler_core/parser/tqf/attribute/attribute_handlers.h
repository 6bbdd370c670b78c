/* The handlers that give attributes their effect on an entity (a field, a type, a variable,
   a routine), and the transparent-union check the layout asks for. */
#pragma once

#include "compiler_core/parser/tqf/il_alloc/il_entries.h"

#include <cstdint>

void* apply_aligned_attribute(attribute_entry* attribute, void* entity, uint8_t entity_kind);
void* apply_packed_attribute(attribute_entry* attribute, void* entity, uint8_t entity_kind);
void* apply_transparent_union_attribute(attribute_entry* attribute, void* entity, uint8_t entity_kind);
/* Routines and their function types. */
void* apply_noreturn_attribute(attribute_entry* attribute, void* entity, uint8_t entity_kind);
void* apply_noinline_attribute(attribute_entry* attribute, void* entity, uint8_t entity_kind);
void* apply_nothrow_attribute(attribute_entry* attribute, void* entity, uint8_t entity_kind);
void* apply_always_inline_attribute(attribute_entry* attribute, void* entity, uint8_t entity_kind);
/* `constructor` and `destructor`. */
void* apply_structor_attribute(attribute_entry* attribute, void* entity, uint8_t entity_kind);
void* apply_gnu_inline_attribute(attribute_entry* attribute, void* entity, uint8_t entity_kind);
/* `malloc`, `no_instrument_function`, `no_check_memory_usage` and `pure`: a routine flag. */
void* apply_routine_flag_attribute(attribute_entry* attribute, void* entity, uint8_t entity_kind);
void* apply_const_attribute(attribute_entry* attribute, void* entity, uint8_t entity_kind);
void* apply_warn_unused_result_attribute(attribute_entry* attribute, void* entity, uint8_t entity_kind);
void* apply_format_attribute(attribute_entry* attribute, void* entity, uint8_t entity_kind);
void* apply_format_arg_attribute(attribute_entry* attribute, void* entity, uint8_t entity_kind);
void* apply_nonnull_attribute(attribute_entry* attribute, void* entity, uint8_t entity_kind);
void* apply_sentinel_attribute(attribute_entry* attribute, void* entity, uint8_t entity_kind);
void* apply_alloc_size_attribute(attribute_entry* attribute, void* entity, uint8_t entity_kind);

/* Declared entities. */
void* apply_deprecated_attribute(attribute_entry* attribute, void* entity, uint8_t entity_kind);
void* apply_unused_attribute(attribute_entry* attribute, void* entity, uint8_t entity_kind);
void* apply_used_attribute(attribute_entry* attribute, void* entity, uint8_t entity_kind);
void* apply_weak_attribute(attribute_entry* attribute, void* entity, uint8_t entity_kind);
/* `common` and `nocommon`. */
void* apply_common_attribute(attribute_entry* attribute, void* entity, uint8_t entity_kind);
void* apply_section_attribute(attribute_entry* attribute, void* entity, uint8_t entity_kind);
void* apply_cleanup_attribute(attribute_entry* attribute, void* entity, uint8_t entity_kind);
void* apply_may_alias_attribute(attribute_entry* attribute, void* entity, uint8_t entity_kind);
/* `strong` on a using-directive of a namespace scope. */
void* apply_strong_attribute(attribute_entry* attribute, void* entity, uint8_t entity_kind);
/* `mode`: the type of the width a machine mode names. */
void* apply_mode_attribute(attribute_entry* attribute, void* entity, uint8_t entity_kind);

/* C++0x attributes of classes and their member routines. */
void* apply_base_check_attribute(attribute_entry* attribute, void* entity, uint8_t entity_kind);
void* apply_final_attribute(attribute_entry* attribute, void* entity, uint8_t entity_kind);
void* apply_hiding_attribute(attribute_entry* attribute, void* entity, uint8_t entity_kind);
void* apply_override_attribute(attribute_entry* attribute, void* entity, uint8_t entity_kind);
void* apply_carries_dependency_attribute(attribute_entry* attribute, void* entity, uint8_t entity_kind);

/* Whether the union's fields let it be passed as its first field. */
bool check_transparent_union(type_entry* union_type);

/* Whether calls of the routine type ask for their result to be used (`warn_unused_result`). */
bool routine_result_must_be_used(type_entry* routine_type);
/* Adds the attribute effects of `added`'s function type to `existing`'s; answers `existing`. */
type_entry* merge_routine_type_attributes(type_entry* existing, type_entry* added);
