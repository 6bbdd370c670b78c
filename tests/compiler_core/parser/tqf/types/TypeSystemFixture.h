// A compilation's type system with the STM8 sizes (int 16 bits, long 32, long long 64),
// IL memory, the IL reset for a compilation, and stand-ins for the adapter and the
// translation-unit services: one memory attribute (5) whose pointers take 2 bytes.
#pragma once

#include "compiler_core/parser/tqf/const_ints/const_ints.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/il/qualifiers.h"
#include "compiler_core/parser/tqf/il/type_constructors.h"
#include "compiler_core/parser/tqf/il/unit_services.h"
#include "compiler_core/parser/tqf/il_alloc/il_header.h"
#include "compiler_core/parser/tqf/types/adapter_hooks.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_settings.h"
#include "tests/compiler_core/parser/tqf/FrontEndTestSupport.h"

inline constexpr uint32_t near_memory = 5;

class TypeSystemFixture : public IlMemoryFixture {
protected:
  TypeSystemFixture() {
    target_types = {};
    target_types.short_type = {2, 1};
    target_types.int_type = {2, 1};
    target_types.long_type = {4, 1};
    target_types.long_long_type = {8, 1};
    for (int kind = ik_extended_1; kind <= ik_unsigned_extended_6; ++kind) target_types.extended_integers[kind] = {3, 1};
    target_types.float_types[0] = target_types.float_types[1] = target_types.float_types[2] = {4, 1};
    target_types.bits_per_byte = 8;
    target_types.wchar_t_int_kind = ik_unsigned_short;
    target_types.bool_int_kind = ik_unsigned_char;
    target_types.char16_t_int_kind = ik_unsigned_short;
    target_types.char32_t_int_kind = ik_unsigned_long;
    type_language = {};
    type_language.enum_types_are_integral = true;
    type_language.rvalue_references_enabled = true;
    int_kind_is_signed[ik_char] = 0;
    language_dialect = ld_ansi_c;
    fe_adapter_hooks = {};
    fe_adapter_hooks.apply_default_memory_attribute = [](type_entry* type, bool) { return settle_near(type); };
    fe_adapter_hooks.qualify_unsettled_type = [](type_entry* type, uint32_t qualifiers, uint32_t extended) {
      return qualified_type_of(settle_near(type), qualifiers, extended);
    };
    fe_adapter_hooks.qualifiers_packed = [](qualifier_set) { return false; };
    fe_adapter_hooks.pointer_size_and_alignment = [](type_entry* pointed_to, uint8_t* alignment) -> uint64_t {
      *alignment = 1;
      return (cumulative_type_qualifiers(pointed_to, false).qualifiers & tq_memory) ? 2 : 1;
    };
    fe_adapter_hooks.max_object_size = [](type_entry*) -> uint64_t { return 0xFFFF; };
    fe_adapter_hooks.record_il_scope = [](il_scope*) {};
    fe_unit_hooks = {};
    fe_unit_hooks.record_builtin_type = [](type_entry*) {};
    fe_unit_hooks.file_scope_tails = [] { return &file_tails(); };
    file_tails() = {};
    il_init_for_compilation();
    set_current_il_region(file_scope_region_number);
    il_header.file_scope = alloc_il_scope(sk_file, 1, nullptr);
    init_integer_limits();
  }
  ~TypeSystemFixture() override {
    fe_adapter_hooks = {};
    fe_unit_hooks = {};
    language_dialect = ld_ansi_c;
    il_header.file_scope = nullptr;
  }

  // A typedef named `name` of `type` with its own qualifiers, and an array with a bound.
  static type_entry* typedef_of(type_entry* type, const char* name, uint32_t qualifiers = 0) {
    type_entry* typeref = alloc_type(tk_typeref);
    typeref->header.name = name;
    typeref->typeref.referenced_type = type;
    typeref->typeref.typeref_qualifiers = {qualifiers, 0};
    return typeref;
  }
  static type_entry* array_of(type_entry* element, uint64_t count) {
    type_entry* array = alloc_type(tk_array);
    array->array.element_type = element;
    array->array.element_count = count;
    array->array.array_flags |= af_bound_given;
    return array;
  }

  static scope_list_tails& file_tails() {
    static scope_list_tails tails;
    return tails;
  }

  // The type with the near memory attribute, settled; made once like every qualified type.
  static type_entry* settle_near(type_entry* type) {
    if (type->memory_attribute_settled) return type;
    type_entry* settled = type;
    if (!(cumulative_type_qualifiers(type, false).qualifiers & tq_memory))
      settled = qualified_type(type, with_memory_attribute(empty_qualifier_set, near_memory).qualifiers, 0);
    settled->memory_attribute_settled = 1;
    return settled;
  }
};
