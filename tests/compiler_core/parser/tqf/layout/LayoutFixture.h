// Shared by the layout tests: a target whose short and int are 2 bytes aligned to 2 and whose
// long is 4 bytes aligned to 4 (so that alignment shows; the STM8 aligns everything to 1), a
// 64 KiB object size limit, disjoint low-end bit fields, and struct types built field by field
// the way the class code builds them.
#pragma once

#include "compiler_core/parser/tqf/error/fe_messages.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/layout/class_layout.h"
#include "compiler_core/parser/tqf/layout/pack_pragma.h"
#include "compiler_core/parser/tqf/pragma/pragma.h"
#include "compiler_core/parser/tqf/target/target.h"
#include "compiler_core/parser/tqf/types/type_sizes.h"
#include "tests/compiler_core/parser/tqf/folding/FoldingFixture.h"

#include <vector>

struct FieldSpec {
  type_entry* type;
  int bits = -1;  // -1: an ordinary field
  uint8_t aligned = 0;
  bool packed = false;
};

class LayoutFixture : public FoldingFixture {
protected:
  LayoutFixture() {
    target_types.short_type = {2, 2};
    target_types.int_type = {2, 2};
    target_types.long_type = {4, 4};
    target_config.object_size_limit = 0xFFFF;
    target_config.targ_minimum_pack_alignment = 1;
    target_config.targ_maximum_pack_alignment = 128;
    layout_config = {};
    layout_hooks = {};
    pragma_settings = {};
    pragma_settings.bitfield_disjoint_types = true;
    type_size_hooks.layout_class_type = layout_class_type;
    layout_init();
    reset_layout_for_unit();
  }
  ~LayoutFixture() override {
    type_size_hooks = {};
    layout_config = {};
    pragma_settings = {};
    target_config = {};
  }

  static type_entry* Int(uint8_t kind) { return cached_integer_type(kind); }
  static type_entry* Array(type_entry* element, uint64_t count) { return array_of(element, count); }

  // A complete struct (or union, or C++ class) of the fields, with the packing alignment that
  // the class code gives a class defined under `#pragma pack`; not laid out yet.
  static type_entry* Class(const std::vector<FieldSpec>& specs, uint8_t kind = tk_struct) {
    type_entry* type = alloc_type(kind);
    type->type_flags &= uint8_t(~tf_incomplete);
    type->header.name = "S";
    type->header.position = {7, 1, 7, 1, -1};
    type->class_type.supplement->packing_alignment = curr_pack_alignment();
    field_entry** link = &type->class_type.fields;
    for (const FieldSpec& spec : specs) {
      field_entry* field = alloc_field();
      field->type = spec.type;
      field->header.position = {8, 1, 8, 1, -1};
      if (spec.bits >= 0) {
        field->layout_flags |= flf_bit_field;
        field->bit_size = uint8_t(spec.bits);
        field->declared_bit_size = uint32_t(spec.bits);
      }
      field->explicit_alignment = spec.aligned;
      if (spec.packed) field->layout_flags |= flf_packed;
      *link = field;
      link = &field->next;
    }
    return type;
  }
  static type_entry* LaidOut(const std::vector<FieldSpec>& specs, uint8_t kind = tk_struct) {
    type_entry* type = Class(specs, kind);
    set_type_size(type);
    return type;
  }
  static field_entry* Field(type_entry* type, int index) {
    field_entry* field = type->class_type.fields;
    while (index-- > 0) field = field->next;
    return field;
  }
  // An `aligned` attribute on the class, where the alignment messages go.
  static void AlignedAttribute(type_entry* type, uint8_t alignment) {
    attribute_entry* attribute = alloc_attribute();
    attribute->kind = 2;
    attribute->position = {9, 5, 9, 5, -1};
    type->header.attributes = attribute;
    type->type_flags |= tf_explicit_alignment;
    type->alignment = alignment;
  }
};
