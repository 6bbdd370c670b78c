// Class lowering: a class without hidden pointers keeps its declared fields and embeds as
// itself, its members' types get what the back end needs, the layouts not handled yet stop,
// and after the flattening no member scope owns an entity.
#include "compiler_core/parser/tqf/il/routine_utilities.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/lower_il/class_lowering.h"
#include "compiler_core/parser/tqf/lower_il/lowering_driver.h"
#include "compiler_core/parser/tqf/lower_il/lowering_marks.h"
#include "compiler_core/parser/tqf/lower_il/type_lowering.h"
#include "compiler_core/parser/tqf/lower_il/virtual_tables.h"
#include "compiler_core/parser/tqf/types/class_derivation.h"
#include "tests/compiler_core/parser/tqf/lower_il/LoweringFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class ClassLowering : public LoweringFixture {
protected:
  ~ClassLowering() override {
    il_lowering_active = false;
    language_dialect = ld_ansi_c;
  }

  // A structure with an int field and a std::nullptr_t field, and a member scope holding one
  // member routine.
  static type_entry* Class(const char* name) {
    type_entry* type = alloc_type(tk_struct);
    type->header.name = name;
    type->type_flags &= uint8_t(~tf_incomplete);  // its definition is complete
    field_entry* first = alloc_field();
    first->type = Int();
    first->next = alloc_field();
    first->next->type = alloc_type(tk_nullptr);
    type->class_type.fields = first;
    il_scope* members = alloc_il_scope(sk_class, 0, nullptr);
    type->class_type.supplement->scope = members;
    members->routines = MemberRoutine(type);
    return type;
  }
  static routine_entry* MemberRoutine(type_entry* class_type) {
    routine_entry* routine = alloc_routine();
    routine->type = make_routine_type_with_params(Int(), Int());
    routine->type->routine.supplement->member_class_type = class_type;
    return routine;
  }
  static size_t ParameterCount(const type_entry* routine_type) {
    size_t count = 0;
    for (param_type_entry* param = routine_type->routine.supplement->param_types; param; param = param->next) ++count;
    return count;
  }
};

TEST_F(ClassLowering, APlainClassEmbedsAsItselfAndItsMembersAreLowered) {
  type_entry* point = Class("P");
  routine_entry* member = point->class_type.supplement->scope->routines;
  il_lowering_active = true;
  lowering_file_scope_pass = false;
  // Lowered for a routine body, the class keeps its members' types as the parse reads them.
  lower_type(point);
  class_supplement* supplement = point->class_type.supplement;
  EXPECT_EQ(supplement->subobject_type, point);
  EXPECT_FALSE(is_lowered(member));
  EXPECT_EQ(ParameterCount(member->type), 1u);
  lowering_file_scope_pass = true;
  lower_class_members(point);
  lowering_file_scope_pass = false;
  // No field is added: the declared members are all there is.
  field_entry* field = point->class_type.fields;
  EXPECT_EQ(field->type, Int());
  EXPECT_EQ(field->next->type->kind, tk_typeref);  // std::nullptr_t's stand-in
  EXPECT_EQ(field->next->next, nullptr);
  // The member routine has its `this` in front of its parameter, and counts as lowered.
  EXPECT_TRUE(is_lowered(member));
  EXPECT_EQ(ParameterCount(member->type), 2u);
  EXPECT_TRUE(is_lowered(supplement->scope));

  // Done once: the subobject type marks it.
  type_entry* other = alloc_type(tk_struct);
  supplement->subobject_type = other;
  prelower_class_type(point);
  EXPECT_EQ(supplement->subobject_type, other);

  // A class only declared has no member scope and embeds as itself as well.
  type_entry* declared = alloc_type(tk_struct);
  declared->type_flags |= tf_incomplete;
  prelower_class_type(declared);
  EXPECT_EQ(declared->class_type.supplement->subobject_type, declared);
}

TEST_F(ClassLowering, LayoutsWithHiddenPartsStopLoudly) {
  struct Case {
    const char* what;
    void (*shape)(type_entry*);
    const char* report;
  };
  const Case cases[] = {
      {"a definition still open", [](type_entry* type) { type->type_flags |= tf_incomplete; },
       "prelower_class_type: class definition not completed"},
      {"a template argument of no kind",
       [](type_entry* type) {
         auto arg = static_cast<template_arg_entry*>(alloc_il(sizeof(template_arg_entry)));
         *arg = {};
         arg->kind = 9;
         type->class_type.supplement->template_args = arg;
       },
       "lower_template_args: bad template argument kind"},
  };
  for (const Case& test : cases) {
    il_lowering_active = false;  // a stop leaves it on
    type_entry* type = Class("C");
    test.shape(type);
    std::string report = StopReport([&] {
      il_lowering_active = true;
      lower_type(type);
    });
    EXPECT_NE(report.find(test.report), std::string::npos) << test.what << ": " << report;
  }
}

// A class whose tail padding a derived class may fill embeds as a stand-in that ends with its
// data: the derived class's member after it overlaps no field of the base's.
TEST_F(ClassLowering, AClassWithReusableTailPaddingEmbedsAsAStandInOfItsDataSize) {
  type_entry* base = Class("B");
  base->size = 4;
  base->alignment = 2;
  base->class_type.supplement->data_size = 3;
  base->class_type.supplement->data_alignment = 2;
  il_lowering_active = true;
  prelower_class_type(base);
  type_entry* stand_in = base->class_type.supplement->subobject_type;
  ASSERT_NE(stand_in, base);
  EXPECT_EQ(stand_in->size, 3u);
  EXPECT_EQ(stand_in->alignment, 2u);
  EXPECT_EQ(stand_in->class_type.fields->type, base->class_type.fields->type);
  EXPECT_EQ(base->next, stand_in);  // it follows the class in the type list

  // Its data filling the whole object, a class embeds as itself.
  type_entry* full = Class("F");
  full->size = 4;
  full->class_type.supplement->data_size = 4;
  prelower_class_type(full);
  EXPECT_EQ(full->class_type.supplement->subobject_type, full);
}

// Each direct base that holds storage becomes a field at its offset, in offset order with the
// declared members; an empty base and an indirect one do not.
TEST_F(ClassLowering, DirectBasesWithStorageBecomeFieldsAtTheirOffsets) {
  auto base_of = [](type_entry* derived, type_entry* base_class, uint64_t offset, uint8_t flags) {
    auto* base = static_cast<base_class_entry*>(alloc_il(sizeof(base_class_entry)));
    *base = {};
    base->base_class_type = base_class;
    base->offset = offset;
    base->base_flags = flags;
    base_class_entry** link = &derived->class_type.supplement->base_classes;
    while (*link) link = &(*link)->next;
    *link = base;
  };
  auto plain = [](const char* name, uint64_t size) {
    type_entry* type = alloc_type(tk_struct);
    type->header.name = name;
    type->type_flags &= uint8_t(~tf_incomplete);
    type->size = size;
    return type;
  };
  type_entry* first = plain("A", 2);
  type_entry* second = plain("B", 2);
  type_entry* empty = plain("E", 0);
  empty->class_type.supplement->layout_flags |= clf_empty;
  type_entry* indirect = plain("I", 2);
  type_entry* derived = plain("D", 6);
  field_entry* own = alloc_field();
  own->header.name = "own";
  own->type = Int();
  own->offset = 4;
  derived->class_type.fields = own;
  base_of(derived, first, 0, bcf_direct);
  base_of(derived, empty, 0, bcf_direct);
  base_of(derived, second, 2, bcf_direct);
  base_of(derived, indirect, 0, 0);
  il_lowering_active = true;
  prelower_class_type(derived);
  std::string fields;
  for (field_entry* field = derived->class_type.fields; field; field = field->next)
    fields += std::string(field->header.name) + "@" + std::to_string(field->offset) + " ";
  EXPECT_EQ(fields, "__b_A@0 __b_B@2 own@4 ");
  field_entry* base_field = derived->class_type.fields;
  EXPECT_EQ(base_field->type, first);  // the base's subobject type: itself
  EXPECT_TRUE(base_field->flags & ff_layout_field);
  EXPECT_EQ(first->class_type.supplement->subobject_type, first);  // bases are lowered first

  // A second field holding storage at an offset taken is a broken layout.
  type_entry* clash = plain("C", 4);
  field_entry* taken = alloc_field();
  taken->header.name = "taken";
  taken->type = Int();
  clash->class_type.fields = taken;
  base_of(clash, plain("F", 2), 0, bcf_direct);
  std::string report = StopReport([&] { prelower_class_type(clash); });
  EXPECT_NE(report.find("add_field: two fields have the same offset"), std::string::npos) << report;
}

// A dynamic class has its table pointer where the layout put it and a table of two entries
// before the address point and one per slot; a class whose primary base is dynamic shares the
// base's pointer, which is reached through the base's field at offset 0.
TEST_F(ClassLowering, ADynamicClassHasATablePointerOrSharesItsPrimaryBasesOne) {
  auto dynamic = [](const char* name, int16_t highest_slot, uint64_t field_offset) {
    type_entry* type = alloc_type(tk_struct);
    type->header.name = name;
    type->type_flags &= uint8_t(~tf_incomplete);
    type->class_type.class_flags[1] |= cf2_polymorphic;
    type->class_type.supplement->virtual_function_count = highest_slot;
    field_entry* own = alloc_field();
    own->header.name = "own";
    own->type = Int();
    own->offset = field_offset;
    type->class_type.fields = own;
    return type;
  };
  auto fields_of = [](type_entry* type) {
    std::string fields;
    for (field_entry* field = type->class_type.fields; field; field = field->next)
      fields += std::string(field->header.name) + "@" + std::to_string(field->offset) + " ";
    return fields;
  };
  type_entry* base = dynamic("B", 1, 2);
  type_entry* derived = dynamic("D", 2, 4);
  auto* record = static_cast<base_class_entry*>(alloc_il(sizeof(base_class_entry)));
  *record = {};
  record->base_class_type = base;
  record->base_flags = bcf_direct;
  derived->class_type.supplement->base_classes = record;
  derived->class_type.supplement->primary_base = record;
  language_dialect = ld_cplusplus;
  il_lowering_active = true;
  prelower_class_type(derived);
  EXPECT_EQ(fields_of(base), "__vptr@0 own@2 ");
  EXPECT_EQ(base->class_type.fields->type, vtable_pointer_type());
  EXPECT_EQ(fields_of(derived), "__b_B@0 own@4 ");
  for (auto [type, entries] : {std::pair{base, 4u}, std::pair{derived, 5u}}) {
    variable_entry* table = class_vtable_variable(type);
    ASSERT_NE(table, nullptr) << type->header.name;
    EXPECT_EQ(table->type->array.element_count, entries) << type->header.name;
  }
  expr_node* vptr = make_vptr_field_lvalue(make_variable_lvalue_node(Variable("d", derived)));
  EXPECT_EQ(vptr->type, vtable_pointer_type());
  expr_node* through = first_operand(vptr);
  ASSERT_TRUE(is_operation(through, eok_dot_field));
  EXPECT_EQ(through->type, base);
}

// After the flattening no member scope owns constants, variables, routines or types: nested
// types follow their class, in order, and their own members move out as well.
TEST_F(ClassLowering, MemberScopesAreFlattenedIntoTheEnclosingScope) {
  language_dialect = ld_cplusplus;
  il_scope* file_scope = il_header.file_scope;
  type_entry* outer = Class("A");
  type_entry* inner = Class("N");
  type_entry* after = alloc_type(tk_struct);
  after->header.name = "B";
  il_scope* members = outer->class_type.supplement->scope;
  members->types = inner;
  inner->next = alloc_type(tk_typeref);
  inner->next->header.name = "T";
  variable_entry* static_member = Variable("s");
  static_member->storage_kind = 3;
  members->variables = static_member;
  members->constants = alloc_constant(ck_integer);
  routine_entry* inner_routine = inner->class_type.supplement->scope->routines;
  routine_entry* outer_routine = members->routines;
  variable_entry* declared = Variable("g");
  file_scope->variables = declared;
  file_scope->types = outer;
  outer->next = after;

  hoist_class_scope_entities(file_scope);
  std::string order;
  for (type_entry* type = file_scope->types; type; type = type->next) order += type->header.name;
  EXPECT_EQ(order, "ANTB");
  EXPECT_EQ(file_scope->routines, outer_routine);
  EXPECT_EQ(outer_routine->next, inner_routine);
  EXPECT_EQ(declared->next, static_member);
  EXPECT_TRUE(static_member->header.flags_c & scfc_final_name);  // its external name is final
  EXPECT_NE(file_scope->constants, nullptr);
  for (il_scope* scope : {members, inner->class_type.supplement->scope}) {
    EXPECT_EQ(scope->types, nullptr);
    EXPECT_EQ(scope->routines, nullptr);
    EXPECT_EQ(scope->variables, nullptr);
    EXPECT_EQ(scope->constants, nullptr);
  }

  type_entry* misplaced = Class("M");
  misplaced->class_type.supplement->scope->kind = sk_block;
  EXPECT_NE(StopReport([&] { hoist_class_member_scope(file_scope, misplaced); })
                .find("hoist_class_scope_entities: bad class member scope"),
            std::string::npos);
}

}  // namespace
