// Front-end types for the tests of the debug type writers: the scalar types of a target with
// 16-bit int registered with the adapter, typedefs taken as the types they name, and builders
// of enumerations, pointers and bit fields over the front end's records.
#pragma once

#include "compiler_core/parser/tqf_specific/objects/PaStructFields.h"
#include "compiler_core/util/scalar/SsFloatType.h"
#include "compiler_core/util/scalar/SsIntegralType.h"
#include "tests/compiler_core/parser/tqf_specific/objects/ObjectsFixture.h"

inline const SsIntegralType fixture_s8(8, true);
inline const SsIntegralType fixture_u8(8, false);
inline const SsIntegralType fixture_s16(16, true);
inline const SsIntegralType fixture_u16(16, false);
inline const SsIntegralType fixture_s32(32, true);
inline const SsIntegralType fixture_u32(32, false);
inline const SsFloatType fixture_float(32, 8, true, SsFloatType::kToNearest);

class FrontEndTypes : public ObjectsFixture {
protected:
  FrontEndTypes() {
    // Typedefs without qualifiers are the types they name, as in a translation unit.
    fe_unit_hooks.identical_types = [](type_entry* a, type_entry* b) { return unqualified_typedefs_skipped(a) == unqualified_typedefs_skipped(b); };
    struct Scalar {
      uint8_t kind;
      const SsAbstractType* type;
    };
    const Scalar integers[] = {{ik_char, &fixture_u8},          {ik_signed_char, &fixture_s8}, {ik_unsigned_char, &fixture_u8},
                               {ik_short, &fixture_s16},        {ik_unsigned_short, &fixture_u16},
                               {ik_int, &fixture_s16},          {ik_unsigned_int, &fixture_u16},
                               {ik_long, &fixture_s32},         {ik_unsigned_long, &fixture_u32},
                               {ik_long_long, &fixture_s32},    {ik_unsigned_long_long, &fixture_u32}};
    uint16_t code = 1;
    for (const Scalar& scalar : integers) PaTypeToOther::Instance().RegisterInteger(integer(scalar.kind), code++, scalar.type);
    PaTypeToOther::Instance().RegisterInteger(of(cached_bool_type()), code++, &fixture_u8);
    for (uint8_t kind : {fk_float, fk_double, fk_long_double})
      PaTypeToOther::Instance().RegisterFloat(of(cached_float_type(kind)), code++, &fixture_float);
  }

  static type_entry* unqualified_typedefs_skipped(type_entry* type) {
    while (type->kind == tk_typeref && no_qualifiers(type->typeref.typeref_qualifiers)) type = type->typeref.referenced_type;
    return type;
  }
  static type_entry* enum_of(uint8_t kind) {
    type_entry* type = alloc_type(tk_integer);
    type->integer.int_kind = kind;
    type->integer.int_flags = if_enum;
    return type;
  }
  // A pointer without the default memory attribute on what it points to.
  static type_entry* pointer(type_entry* type) { return make_pointer_type(type, false, false); }
  static field_entry* field(type_entry* structure, uint32_t index) {
    field_entry* at = structure->class_type.fields;
    while (index--) at = at->next;
    return at;
  }
  static void make_bit_field(field_entry* entry, uint8_t width, uint8_t position) {
    entry->flags |= 0x04;
    entry->bit_size = width;
    entry->bit_offset = position;
  }
};
