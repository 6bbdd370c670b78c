// Front-end state for programs that run parts of the compiler without a translation unit
// (unit tests, the IR text tool): fresh IL memory, and a type system at the STM8 sizes of the
// target's type table (int 16 bits, long and long long 32) whose types settle in one memory
// attribute (5, __near) whose pointers take its pointer's size, with stand-ins for the adapter
// and the translation-unit services.
#pragma once

#include "compiler_core/parser/tqf/const_ints/const_ints.h"
#include "compiler_core/parser/tqf/error/pending_services.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/il/il_region.h"
#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/il/qualifiers.h"
#include "compiler_core/parser/tqf/il/type_constructors.h"
#include "compiler_core/parser/tqf/il/unit_services.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/il_alloc/il_header.h"
#include "compiler_core/parser/tqf/mem_manage/mem_manage.h"
#include "compiler_core/parser/tqf/types/adapter_hooks.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_settings.h"
#include "compiler_core/stm8/data/TcTypeSizes.h"

inline constexpr uint32_t near_memory = 5;

// Regions 0 and 1 of a primary translation unit, with the file-scope region current.
inline void PrepareIlMemory() {
  mem_manage_pre_init();
  region_free_list = nullptr;
  create_initial_regions();
  in_secondary_translation_unit = false;
  il_lowering_active = false;
  cross_unit_correspondence_active = false;
  set_il_prefix_sizes();
  set_current_il_region(file_scope_region_number);
}

inline scope_list_tails& TestFileTails() {
  static scope_list_tails tails;
  return tails;
}

// The type with the near memory attribute, settled; made once like every qualified type.
inline type_entry* SettleNear(type_entry* type) {
  if (type->memory_attribute_settled) return type;
  type_entry* settled = type;
  if (!(cumulative_type_qualifiers(type, false).qualifiers & tq_memory))
    settled = qualified_type(type, with_memory_attribute(empty_qualifier_set, near_memory).qualifiers, 0);
  settled->memory_attribute_settled = 1;
  return settled;
}

// Needs IL memory (PrepareIlMemory).
inline void PrepareTypeSystem() {
  target_types = {};
  target_types.short_type = {TcBasicKindSize("short int"), 1};
  target_types.int_type = {TcBasicKindSize("int"), 1};
  target_types.long_type = {TcBasicKindSize("long int"), 1};
  target_types.long_long_type = {TcBasicKindSize("long long int"), 1};
  // The target has no integer kinds of its own; the fixtures give the front end's extra
  // kinds a size between int and long so that they can be told apart.
  for (int kind = ik_extended_1; kind <= ik_unsigned_extended_6; ++kind) target_types.extended_integers[kind] = {3, 1};
  target_types.float_types[0] = {TcBasicKindSize("float"), 1};
  target_types.float_types[1] = {TcBasicKindSize("double"), 1};
  target_types.float_types[2] = {TcBasicKindSize("long double"), 1};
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
  fe_adapter_hooks.apply_default_memory_attribute = [](type_entry* type, bool) { return SettleNear(type); };
  fe_adapter_hooks.qualify_unsettled_type = [](type_entry* type, uint32_t qualifiers, uint32_t extended) {
    return qualified_type_of(SettleNear(type), qualifiers, extended);
  };
  fe_adapter_hooks.qualifiers_packed = [](qualifier_set) { return false; };
  fe_adapter_hooks.pointer_size_and_alignment = [](type_entry* pointed_to, uint8_t* alignment) -> uint64_t {
    *alignment = 1;
    return (cumulative_type_qualifiers(pointed_to, false).qualifiers & tq_memory) ? TcTypeSize(TcType::kNearPointer)
                                                                                  : 1;
  };
  fe_adapter_hooks.max_object_size = [](type_entry*) -> uint64_t { return 0xFFFF; };
  fe_adapter_hooks.record_il_scope = [](il_scope*) {};
  // The target keeps the definition of every routine marked needed, as it does for C routines.
  fe_adapter_hooks.routine_definition_may_be_omitted = [](routine_entry*) { return false; };
  fe_unit_hooks = {};
  fe_unit_hooks.record_builtin_type = [](type_entry*) {};
  fe_unit_hooks.file_scope_tails = [] { return &TestFileTails(); };
  TestFileTails() = {};
  il_init_for_compilation();
  set_current_il_region(file_scope_region_number);
  il_header.file_scope = alloc_il_scope(sk_file, 1, nullptr);
  init_integer_limits();
}

// For the tests of paths that only an integer wider than 32 bits reaches: long long at 64
// bits, as on wider targets, with the integer limits worked out again. Call it before the
// long long type is first asked for.
inline void WidenLongLong() {
  target_types.long_long_type = {8, 1};
  init_integer_limits();
}

inline void ForgetTypeSystem() {
  fe_adapter_hooks = {};
  fe_unit_hooks = {};
  language_dialect = ld_ansi_c;
  il_header.file_scope = nullptr;
}
