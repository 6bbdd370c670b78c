// The scope fixture with the STM8 type system, for the symbol-table tests that make types:
// struct types with a class symbol, arrays, routine types.
#pragma once

#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/il/type_constructors.h"
#include "tests/compiler_core/parser/tqf/scope_stk/ScopeTestSupport.h"
#include "tests/support/FrontEndSetup.h"

class SymbolTableFixture : public ScopeFixture {
protected:
  SymbolTableFixture() { PrepareTypeSystem(); }

  // Records composed texts of messages with type and symbol fill-ins.
  void RecordTypeTexts() {
    RecordTexts();
    fe_console_hooks.type_for = [](const type_entry* type) { return reinterpret_cast<const PaType*>(type); };
  }
  // An incomplete struct with its class symbol, as a forward declaration leaves it.
  static type_entry* IncompleteStruct(const char* name) {
    type_entry* type = alloc_type(tk_struct);
    symbol_entry* symbol = make_symbol(sk_class_or_struct, Name(name), null_source_position);
    symbol->value.type = type;
    type->header.symbol = symbol;
    type->header.name = name;
    type->type_flags |= tf_incomplete;
    return type;
  }
  // What the class code does when the definition closes.
  static void Complete(type_entry* type, uint64_t size, bool abstract = false) {
    type->type_flags &= uint8_t(~tf_incomplete);
    type->size = size;
    type->alignment = 1;
    if (abstract) type->class_type.class_flags[0] |= cf1_abstract;
  }
  static type_entry* ArrayOf(type_entry* element, uint64_t count) {
    type_entry* array = alloc_type(tk_array);
    array->array.element_type = element;
    array->array.element_count = count;
    array->array.array_flags |= af_bound_given;
    return array;
  }
  static type_entry* Int() { return cached_integer_type(ik_int); }
  static type_entry* Const(type_entry* type) { return qualified_type(type, tq_const, 0); }
};
