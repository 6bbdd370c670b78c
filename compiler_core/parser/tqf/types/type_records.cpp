/* Allocation and kind setting of type records and their supplements. A record changes kind
   in place only through set_type_kind, which rebuilds the kind-specific part from scratch. */
#include "compiler_core/parser/tqf/types/types.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/types/typeref_chains.h"

#include <cstddef>
#include <cstring>

uint8_t int_kind_is_signed[integer_kind_count + 1] = {0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1,
                                                      0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, int_kind_is_signed_guard};
const uint8_t unsigned_int_kind_of[integer_kind_count + 1] = {2,  2,  2,  4,  4,  6,  6,  8,  8,  10, 10, 12,
                                                              12, 14, 14, 16, 16, 18, 18, 20, 20, 22, 22,
                                                              unsigned_int_kind_of_end};

namespace {

template <class Record>
Record* alloc_zeroed_supplement() {
  void* entry = alloc_il(sizeof(Record));
  std::memset(entry, 0, sizeof(Record));
  return static_cast<Record*>(entry);
}

void init_class_supplement(class_supplement* supplement) {
  std::memset(static_cast<void*>(supplement), 0, sizeof(class_supplement));
  supplement->one = 1;
  supplement->virtual_function_count = -1;
  supplement->minus_three = -3;
  supplement->minus_one_b = -1;
  supplement->end_minus_one = -1;
}

routine_supplement* alloc_routine_supplement() {
  auto supplement = alloc_zeroed_supplement<routine_supplement>();
  supplement->routine_flags2 = uint8_t(default_routine_linkage << rf2_linkage_shift);
  supplement->format_param_index = -1;
  return supplement;
}

typeref_supplement* alloc_typeref_supplement() {
  auto supplement = alloc_zeroed_supplement<typeref_supplement>();
  supplement->minus_one = -1;
  supplement->range = null_source_range;
  return supplement;
}

}  // namespace

type_entry* alloc_type(uint8_t kind) {
  auto type = static_cast<type_entry*>(alloc_il(sizeof(type_entry)));
  std::memset(static_cast<void*>(type), 0, sizeof(type_entry));
  type->header = source_corresp_template;
  type->alignment = 1;
  bool starts_incomplete = kind == tk_void || kind == tk_array || is_class_kind(kind);
  if (starts_incomplete) type->type_flags = tf_incomplete;
  set_type_kind(type, kind);
  return type;
}

void set_type_kind(type_entry* type, uint8_t kind) {
  if (kind > last_type_kind) diag_internal_error("set_type_kind: bad type kind");
  typeref_chain_changed(type);
  bool same_kind = type->kind == kind;
  uint8_t kept_array_flags = same_kind ? type->array.array_flags & af_kept : 0;
  uint8_t kept_typeref_flags = same_kind ? type->typeref.typeref_flags2 & trf2_kept : 0;
  std::memset(static_cast<void*>(&type->integer), 0, sizeof(type_entry) - offsetof(type_entry, integer));
  type->kind = kind;
  switch (kind) {
    case tk_integer:
      type->integer.int_kind = ik_int;
      type->integer.supplement = alloc_zeroed_supplement<integer_supplement>();
      return;
    case tk_routine: type->routine.supplement = alloc_routine_supplement(); return;
    case tk_array: type->array.array_flags = kept_array_flags; return;
    case tk_class:
    case tk_struct:
    case tk_union:
      type->class_type.supplement = static_cast<class_supplement*>(alloc_il(sizeof(class_supplement)));
      init_class_supplement(type->class_type.supplement);
      return;
    case tk_typeref:
      type->typeref.supplement = alloc_typeref_supplement();
      type->typeref.typeref_flags2 = kept_typeref_flags;
      type->size = 0;
      type->alignment = 1;
      return;
    case tk_template_param:
      type->template_param.supplement = alloc_zeroed_supplement<template_param_supplement>();
      return;
    default: return;  // the other kinds have nothing beyond zeroed fields
  }
}

void reset_class_type_to_incomplete(type_entry* type) {
  if (!is_class_kind(type->kind)) assertion_failed("reset_class_type_to_incomplete:", "not a class type");
  init_class_supplement(type->class_type.supplement);
  type->type_flags |= tf_incomplete;
  type->size = 0;
  type->alignment = 1;
  type->class_type.fields = nullptr;
  type->class_type.class_flags[0] &= uint8_t(~0x3F);
  type->class_type.class_flags[1] &= uint8_t(~0x03);
  type->class_type.class_flags[2] &= uint8_t(~cf3_has_body);
}

il_list_node* alloc_il_node8() {
  auto node = static_cast<il_list_node*>(alloc_local_il(sizeof(il_list_node)));
  node->next = nullptr;
  node->entry = nullptr;
  return node;
}
