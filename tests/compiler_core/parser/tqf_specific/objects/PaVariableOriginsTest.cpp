// What variables answer because of where they come from: which unused definitions may go
// (public ones only with "--discard_unused_publics", or what the compiler made public), which
// objects are not ordinary data, which stay read-only, and what a constant answers of its own
// record (attributes, alignments, its front-end symbol, its special name).
#include "compiler_core/diag/MsConsole.h"
#include "compiler_core/parser/tqf/fe_settings/front_end_settings.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/il/qualifiers.h"
#include "compiler_core/parser/tqf/il/entity_marks.h"
#include "compiler_core/parser/tqf/il/type_constructors.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/il_walk/needed_marking.h"
#include "compiler_core/parser/tqf/lower_il/lowering_marks.h"
#include "compiler_core/parser/tqf/scope_stk/scope_wrapup.h"
#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"
#include "compiler_core/parser/tqf_specific/objects/PaDataSymbolQueries.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbolTQF.h"
#include "compiler_core/parser/tqf_specific/setup/PaFrontEndSettings.h"
#include "tests/compiler_core/parser/tqf_specific/objects/ObjectsFixture.h"
#include "tests/support/ConsoleStop.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>

namespace {

class VariableOrigins : public ObjectsFixture {
protected:
  VariableOrigins() {
    pa_register_keyword(pa_object_attribute_token, PaAttributeKind::Data, "__no_init", 0, true, true, nullptr, false,
                        false);
    pa_register_keyword(pa_object_attribute_token, PaAttributeKind::Data, "__root", 1, true, true, nullptr, false,
                        false);
    pa_register_keyword(pa_object_attribute_token, PaAttributeKind::Data, "__far_attr", 7, true, true, nullptr, false,
                        false);
  }
  ~VariableOrigins() override {
    FrontEndSwitches().discardUnusedPublics = false;
    front_end_settings.no_located_declarations = 0;
  }

  static variable_entry* variable(uint8_t storage, const char* name = "v", uint8_t marks = 0) {
    variable_entry* record = alloc_variable(storage);
    record->type = cached_integer_type(ik_int);
    record->header.name = name;
    record->origin_marks = marks;
    return record;
  }
  static variable_entry* placed(uint8_t storage, uint8_t kind, bool no_init) {
    variable_entry* record = variable(storage);
    record->location.kind = kind;
    if (no_init) VariableSymbolFor(record)->SetAttributeNoInit();
    return record;
  }
  // A variable whose front-end symbol stands for it, the IL keeping the record or not.
  static variable_entry* with_symbol(variable_entry* record, bool kept) {
    symbol_entry* symbol = make_symbol(sk_variable, nullptr, null_source_position);
    symbol->value.variable = record;
    record->header.symbol = symbol;
    if (kept) il_entry_flags(record) |= ief_tree_marked;
    return record;
  }
};

// Only a definition that no other unit can count on may go when unused; whatever may go is
// still kept by "__root", by "#pragma keep_definition", and by the target's own test.
TEST_F(VariableOrigins, WhichUnusedDefinitionsMayGo) {
  const uint8_t pending = im_template_instance;
  const uint8_t instantiated = im_template_instance | im_instance_defined;
  struct Case {
    const char* what;
    variable_entry* record;
    bool removable;
    bool removable_discarding_publics;
  };
  variable_entry* rooted = variable(3);
  VariableSymbolFor(rooted)->SetAttributeRoot();
  variable_entry* kept_by_pragma = variable(1);
  VariableSymbolFor(kept_by_pragma)->MarkKeepDefinition();
  const Case cases[] = {
      {"static", variable(1), true, true},
      {"public definition", variable(3), false, true},
      {"declared only", variable(0), false, true},
      {"local static moved out", variable(3, "s", vom_lowering_static), true, true},
      {"descriptor of every unit", variable(3, "_ZTI1S", vom_defined_where_used), true, true},
      {"instance not yet defined", with_symbol(variable(3, "i", pending), false), true, true},
      {"instance not yet defined, kept in the IL", with_symbol(variable(3, "i", pending), true), false, true},
      {"instance defined", with_symbol(variable(3, "i", instantiated), false), false, true},
      {"placed without initializer", placed(3, elk_absolute, true), true, true},
      {"placed in a section with its value", placed(3, elk_section, false), false, true},
      {"public __root", rooted, false, false},
      {"keep_definition", kept_by_pragma, false, false},
  };
  for (bool discarding : {false, true}) {
    FrontEndSwitches().discardUnusedPublics = discarding;
    for (const Case& c : cases)
      EXPECT_EQ(VariableSymbolFor(c.record)->IsRemovable(), discarding ? c.removable_discarding_publics : c.removable)
          << c.what << (discarding ? " (discarding publics)" : "");
  }

  // A target without located declarations only declares what it places: it may always go.
  front_end_settings.no_located_declarations = 1;
  FrontEndSwitches().discardUnusedPublics = false;
  EXPECT_TRUE(VariableSymbolFor(placed(3, elk_section, false))->IsRemovable());
  EXPECT_TRUE(VariableSymbolFor(placed(3, elk_absolute, false))->IsRemovable());
  EXPECT_FALSE(VariableSymbolFor(placed(3, elk_segment, false))->IsRemovable());
}

TEST_F(VariableOrigins, ObjectsThatAreNotOrdinaryData) {
  variable_entry* table_member = variable(0, "__vtbl");
  table_member->header.flags_b |= scfb_member;
  variable_entry* companion = variable(1);
  companion->flags[2] |= vf2_companion;
  struct Case {
    const char* what;
    variable_entry* record;
    bool special;
  } cases[] = {
      {"instance not yet defined", variable(3, "i", im_template_instance), true},
      {"instance defined", variable(3, "i", im_template_instance | im_instance_defined), false},
      {"with a companion", companion, true},
      {"a class's virtual table", table_member, true},
      {"a virtual table of no class", variable(0, "__vtbl"), false},
      {"placed in a section with its value", placed(3, elk_section, false), false},
      {"made by the lowering", variable(1, "s", vom_lowering_static), false},
  };
  for (const Case& c : cases) EXPECT_EQ(VariableSymbolFor(c.record)->IsSpecialObject(), c.special) << c.what;
  front_end_settings.no_located_declarations = 1;
  EXPECT_TRUE(VariableSymbolFor(cases[5].record)->IsSpecialObject());
}

// A const object of a class stays read-only only when nothing runs to build or destroy it and
// no mutable member can change it; arrays of such objects are the same.
TEST_F(VariableOrigins, ConstClassObjectsThatCanChange) {
  symbol_entry member_function{};
  std::deque<class_symbol_supplement> infos;
  std::deque<symbol_entry> class_symbols;
  auto const_of = [](type_entry* type) {
    type_entry* qualified = alloc_type(tk_typeref);
    qualified->typeref.referenced_type = type;
    qualified->typeref.typeref_qualifiers = {tq_const, 0};
    return qualified;
  };
  auto array_of = [](type_entry* element) {
    type_entry* array = alloc_type(tk_array);
    array->array.element_type = element;
    array->array.element_count = 3;
    array->size = 3 * element->size;
    return array;
  };
  auto class_of = [&](bool constructor, bool destructor, bool mutable_member) {
    type_entry* type = structure_of(tk_struct, 2, 1, {cached_integer_type(ik_int)});
    class_symbol_supplement& info = infos.emplace_back();
    info.constructor = constructor ? &member_function : nullptr;
    info.destructor = destructor ? &member_function : nullptr;
    symbol_entry& symbol = class_symbols.emplace_back();
    symbol.word2.class_info = &info;
    type->header.symbol = &symbol;
    if (mutable_member) type->class_type.class_flags[0] |= cf1_has_mutable_member;
    return type;
  };
  struct Case {
    const char* what;
    type_entry* type;
    bool constant;
  } cases[] = {
      {"plain", const_of(class_of(false, false, false)), true},
      {"with a constructor", const_of(class_of(true, false, false)), false},
      {"with a destructor", const_of(class_of(false, true, false)), false},
      {"with a mutable member", const_of(class_of(false, false, true)), false},
      {"array of plain", const_of(array_of(class_of(false, false, false))), true},
      {"array with a mutable member", const_of(array_of(class_of(false, false, true))), false},
      {"not const", class_of(false, false, false), false},
  };
  for (const Case& c : cases) {
    variable_entry* record = variable(1);
    record->type = c.type;
    record->init_kind = vik_constant;
    EXPECT_EQ(VariableSymbolFor(record)->IsConstantObject(), c.constant) << c.what;
  }
}

// The optimizer keeps a variable whose address is taken in memory.
TEST_F(VariableOrigins, AVariableMarkIsItsAddressTaken) {
  variable_entry* record = variable(2);
  EXPECT_FALSE(VariableSymbolFor(record)->HasVariableMark());
  record->flags[0] |= vf0_address_taken;
  EXPECT_TRUE(VariableSymbolFor(record)->HasVariableMark());
  EXPECT_FALSE(ConstantSymbolFor(alloc_constant(ck_integer))->HasVariableMark());
}

TEST_F(VariableOrigins, AnExplicitInstantiationsDefinitionIsMarkedM4Only) {
  struct Case {
    uint8_t marks;
    bool m4_only;
  } cases[] = {
      {0, false},
      {im_template_instance, false},
      {im_template_instance | im_instance_defined, true},
      {im_template_instance | im_instance_defined | im_implicit_instance, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsMarkedM4Only(VariableSymbolFor(variable(3, "i", c.marks))), c.m4_only) << int(c.marks);
    // A routine's marks mean the same.
    routine_entry* routine = alloc_routine();
    routine->symbol_marks = c.marks;
    EXPECT_EQ(IsMarkedM4Only(FunctionSymbolFor(routine)), c.m4_only) << int(c.marks);
  }
  EXPECT_FALSE(IsMarkedM4Only(ConstantSymbolFor(alloc_constant(ck_integer))));
}

// The lowering may implement a reference as a pointer; the symbol still answers the reference,
// with the qualifiers written on the pointer through a typedef that a reference can carry (a
// memory attribute; const and volatile are not a reference's).
TEST_F(VariableOrigins, AReferenceImplementedAsAPointerIsStillAReference) {
  type_entry* pointer = pointer_type_to(cached_integer_type(ik_int));
  variable_entry* record = variable(2, "r", vom_reference_as_pointer);
  record->type = pointer;
  PaType* type = VariableSymbolFor(record)->Type();
  EXPECT_TRUE(type->IsReference());
  EXPECT_TRUE(type->PointedToType()->IsSame(of(pointer)->PointedToType()));
  EXPECT_FALSE(type->HasMemoryAttribute());

  constexpr uint8_t far_memory = 6;
  type_entry* far_pointer = alloc_type(tk_typeref);
  far_pointer->typeref.referenced_type = pointer;
  far_pointer->typeref.typeref_qualifiers = with_memory_attribute({tq_const, 0}, far_memory);
  variable_entry* qualified = variable(2, "q", vom_reference_as_pointer);
  qualified->type = far_pointer;
  PaType* far_type = VariableSymbolFor(qualified)->Type();
  EXPECT_TRUE(far_type->Unqualified()->IsReference());
  EXPECT_EQ(far_type->MemoryAttribute(), far_memory);

  variable_entry* broken = variable(2, "b", vom_reference_as_pointer);
  EXPECT_STOP(VariableSymbolFor(broken)->Type(), "PaSymbolTQF");
}

// A named constant laid out as an object carries its own attributes and alignments; it may
// not be aligned below its type.
TEST_F(VariableOrigins, AConstantsAttributesAndAlignments) {
  constant_entry* constant = alloc_constant(ck_integer);
  constant->type = structure_of(tk_struct, 10, 2, {});
  PaConstantSymbolTQF* symbol = ConstantSymbolFor(constant);
  EXPECT_FALSE(symbol->HasTargetAttribute(2));
  symbol->SetTargetAttribute(2);
  EXPECT_TRUE(symbol->HasTargetAttribute(2));
  symbol->ClearTargetAttribute(2);
  EXPECT_FALSE(symbol->HasTargetAttribute(2));

  EXPECT_FALSE(symbol->HasObjectAlignment());
  EXPECT_EQ(symbol->AllocatedSize(), 10u);
  symbol->SetObjectAlignment(8);
  EXPECT_TRUE(symbol->HasObjectAlignment());
  EXPECT_EQ(symbol->ObjectAlignmentField(), &constant->object_alignment);
  EXPECT_EQ(symbol->AllocatedSize(), 16u);
  EXPECT_EQ(symbol->Alignment(), 8u);
  constant->declared_alignment = 4;
  EXPECT_EQ(symbol->DeclaredAlignment(), 4u);
  EXPECT_EQ(symbol->Alignment(), 4u);
  EXPECT_STOP(symbol->SetObjectAlignment(1), "Cannot set object alignment to less than type alignment");
  EXPECT_EQ(constant->object_alignment, 8u);
}

TEST_F(VariableOrigins, SpecialNames) {
  variable_entry* plain = variable(1, "v");
  EXPECT_EQ(VariableSymbolFor(plain)->SpecialName(), "");
  type_entry* member_type = routine_type();
  member_type->routine.supplement->member_class_type = structure_of(tk_struct, 2, 1, {cached_integer_type(ik_int)});
  routine_entry* member = alloc_routine();
  member->type = member_type;
  variable_entry* object_parameter = variable(2, "this");
  object_parameter->routine = member;
  EXPECT_EQ(VariableSymbolFor(object_parameter)->SpecialName(), "this");
  constant_entry* unnamed = alloc_constant(ck_integer);
  integer_constant_of_kind(unnamed, 42, ik_int);
  EXPECT_EQ(ConstantSymbolFor(unnamed)->SpecialName(), "<Constant 42>");
  constant_entry* named = alloc_constant(ck_integer);
  integer_constant_of_kind(named, 42, ik_int);
  named->header.name = "answer";
  EXPECT_EQ(ConstantSymbolFor(named)->SpecialName(), "");
}

// What the debug information asks: the lowering's temporaries are left out of blocks and
// named by number among public names; what the compiler made is hidden; a parameter's
// variable keeps its parameter record; only automatic storage lives with a block.
TEST_F(VariableOrigins, WhatTheDebugInformationAsks) {
  param_type_entry parameter_type{};
  variable_entry* local = variable(2, "local");
  variable_entry* parameter = variable(2, "p");
  parameter->param = &parameter_type;
  variable_entry* temporary = variable(2, nullptr);
  temporary->flags[3] |= vf3_compiler_generated;
  temporary->number = 17;
  variable_entry* generated = variable(1, "__made");
  generated->flags[3] |= vf3_compiler_generated;
  struct Case {
    variable_entry* record;
    bool excluded, hidden, parameter, block;
    std::string publicName;
  } cases[] = {
      {local, false, false, false, true, "local"},
      {parameter, false, false, true, true, "p"},
      {temporary, true, true, false, true, "<Var 17>"},
      {generated, false, true, false, false, "__made"},
  };
  for (const Case& c : cases) {
    PaVariableSymbolTQF* symbol = VariableSymbolFor(c.record);
    EXPECT_EQ(symbol->IsDebugExcluded(), c.excluded) << c.publicName;
    EXPECT_EQ(symbol->IsDebugHidden(), c.hidden) << c.publicName;
    EXPECT_EQ(symbol->IsParameter(), c.parameter) << c.publicName;
    EXPECT_EQ(symbol->HasBlockStorage(), c.block) << c.publicName;
    EXPECT_EQ(symbol->PublicNameText(), c.publicName);
  }
  constant_entry* constant = alloc_constant(ck_integer);
  integer_constant_of_kind(constant, 1, ik_int);
  constant->header.name = "one";
  const PaConstantSymbolTQF* one = ConstantSymbolFor(constant);
  EXPECT_FALSE(one->IsDebugExcluded() || one->IsDebugHidden() || one->IsParameter() || one->HasBlockStorage());
  EXPECT_EQ(one->PublicNameText(), "one");
}

// A constant gets its front-end symbol when first asked, once, under its unique name.
TEST_F(VariableOrigins, AConstantsFrontEndSymbolIsMadeOnDemand) {
  constant_entry* constant = alloc_constant(ck_integer);
  integer_constant_of_kind(constant, 7, ik_int);
  constant->header.name = "seven";
  PaConstantSymbolTQF* symbol = ConstantSymbolFor(constant);
  symbol_entry* made = symbol->FrontEndSymbol();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->kind, sk_constant);
  EXPECT_EQ(made->value.constant, constant);
  EXPECT_EQ(constant->header.symbol, made);
  EXPECT_STREQ(made->identifier->spelling, symbol->UniqueName().c_str());
  EXPECT_EQ(symbol->FrontEndSymbol(), made);
  EXPECT_EQ(SymbolForFrontEndSymbol(made), symbol);
}

}  // namespace
