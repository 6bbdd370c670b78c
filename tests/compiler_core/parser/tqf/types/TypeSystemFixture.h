// A compilation's type system with the STM8 sizes (int 16 bits, long and long long 32), IL
// memory, the IL reset for a compilation, and stand-ins for the adapter and the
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
#include "tests/support/FrontEndSetup.h"

class TypeSystemFixture : public IlMemoryFixture {
protected:
  TypeSystemFixture() { PrepareTypeSystem(); }
  ~TypeSystemFixture() override { ForgetTypeSystem(); }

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
};
