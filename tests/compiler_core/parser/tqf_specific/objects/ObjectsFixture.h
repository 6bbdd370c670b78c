// The type system of a compilation (STM8 sizes, one near memory 5) with the adapter's type
// objects, type map, integer registries and keyword registries fresh for each test, builders
// of structures, base classes and the lowering's layout fields, and a target control that
// counts the structure codes it is asked for.
#pragma once

#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/types/class_derivation.h"
#include "compiler_core/parser/tqf_specific/keywords/PaAttributeRegistry.h"
#include "compiler_core/parser/tqf_specific/objects/PaAllTypesTQF.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbolTQF.h"
#include "compiler_core/parser/tqf_specific/objects/PaTypeToOther.h"
#include "compiler_core/parser/tqf_specific/setup/PaTargetStuff.h"
#include "tests/compiler_core/parser/tqf/types/TypeSystemFixture.h"

#include <map>
#include <string>

// The statement stops the compiler with a report that holds the text.
#define EXPECT_STOP(statement, text)                                            \
  do {                                                                          \
    std::string report_ = StopReport([&] { (void)(statement); });               \
    EXPECT_NE(report_.find(text), std::string::npos) << report_;                \
  } while (false)

class CountingTargetControl : public PaTargetControl {
public:
  std::optional<StructureCode> StructureTypeCode(PaType* structure) override {
    ++structureQuestions;
    auto found = ownCodes.find(structure->Size());
    if (found == ownCodes.end()) return std::nullopt;
    return StructureCode{found->second, "own"};
  }

  int structureQuestions = 0;
  // Structures of these sizes get the target's own code.
  std::map<uint64_t, uint16_t> ownCodes;
};

class ObjectsFixture : public TypeSystemFixture {
protected:
  ObjectsFixture() {
    reset();
    PaTargetStuff::Install(target);
    // Type identity is the translation unit's; here only a record is identical to itself.
    fe_unit_hooks.identical_types = [](type_entry* a, type_entry* b) { return a == b; };
  }
  ~ObjectsFixture() override {
    reset();
    PaTargetStuff::Uninstall();
  }

  static void reset() {
    PaAllTypesTQF::Instance().Clear();
    PaClearSymbolObjects();
    PaTypeToOther::Reset();
    PaIntegerType::ClearRegistries();
    PaPointerType::ClearIndexTypes();
    pa_reset_attribute_registries();
  }

  static PaType* of(type_entry* record) { return pa_type_for(record); }
  static PaType* integer(uint8_t kind) { return of(cached_integer_type(kind)); }
  // A routine type returning void.
  static type_entry* routine_type() {
    type_entry* routine = alloc_type(tk_routine);
    routine->routine.return_type = cached_void_type();
    return routine;
  }
  // Registers a type attribute keyword of the kind under the number.
  static void register_type_attribute(PaAttributeKind kind, const char* text, uint32_t number) {
    pa_register_keyword(pa_type_attribute_token, kind, text, number, true, true, nullptr, false, false);
  }

  // A complete structure or union of the given size and alignment with the given fields.
  static type_entry* structure_of(uint8_t kind, uint64_t size, uint8_t alignment,
                                  std::initializer_list<type_entry*> field_types) {
    type_entry* type = alloc_type(kind);
    type->size = size;
    type->alignment = alignment;
    field_entry** tail = &type->class_type.fields;
    for (type_entry* field_type : field_types) {
      field_entry* field = alloc_field();
      field->type = field_type;
      *tail = field;
      tail = &field->next;
    }
    return type;
  }

  // A base of `derived` at `offset`, reached directly (or only through another base) with the
  // access given.
  static base_class_entry* add_base(type_entry* derived, type_entry* base_class, uint8_t flags, uint64_t offset,
                                    uint8_t access) {
    auto* base = static_cast<base_class_entry*>(alloc_il(sizeof(base_class_entry)));
    *base = base_class_entry{};
    base->base_class_type = base_class;
    base->derived_class_type = derived;
    base->base_flags = flags;
    base->offset = offset;
    auto* way = static_cast<derivation*>(alloc_il(sizeof(derivation)));
    *way = derivation{};
    way->flags = (flags & bcf_direct) ? drf_direct : 0;
    way->access = access;
    base->derivations = way;
    base_class_entry** tail = &derived->class_type.supplement->base_classes;
    while (*tail) tail = &(*tail)->next;
    *tail = base;
    return base;
  }
  // A field the lowering makes for a base subobject (or any other layout field).
  static field_entry* layout_field(const char* name, type_entry* type, uint64_t offset) {
    field_entry* field = alloc_field();
    field->header.name = name;
    field->type = type;
    field->offset = offset;
    field->flags = 0x40;
    return field;
  }

  CountingTargetControl target;
};
