// Needed marking and the removal of what nothing needs, on a small C file scope: a routine
// body that refers to a static routine, a body still open when its routine is first needed,
// needed variables whose types are a class and a pointer to a class, an unreferenced static
// variable, and the wrap-up's tree walk and removal that follow.
#include "compiler_core/parser/tqf/fe_settings/front_end_settings.h"
#include "compiler_core/parser/tqf/il/expr_nodes.h"
#include "compiler_core/parser/tqf/il/object_lifetimes.h"
#include "compiler_core/parser/tqf/il/orphan_lists.h"
#include "compiler_core/parser/tqf/il/unneeded_entries.h"
#include "compiler_core/parser/tqf/il_alloc/statements.h"
#include "compiler_core/parser/tqf/il_walk/il_walker.h"
#include "compiler_core/parser/tqf/il_walk/needed_marking.h"
#include "compiler_core/parser/tqf/mem_manage/mem_manage.h"
#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"
#include "compiler_core/parser/tqf/types/class_derivation.h"
#include "tests/compiler_core/parser/tqf/il_walk/NeededMarkingFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

TEST_F(NeededMarking, StaticRoutineReferencedFromANeededRoutineIsNeeded) {
  routine_entry* helper = Routine("helper");
  routine_entry* unused = Routine("unused");
  routine_entry* caller = Routine("caller");
  GiveBody(caller, helper);
  il_scope* file_scope = il_header.file_scope;
  Append(file_scope->routines, helper);
  Append(file_scope->routines, unused);
  Append(file_scope->routines, caller);

  mark_as_needed(caller, iek_routine);
  EXPECT_TRUE(Needed(caller->header));
  EXPECT_TRUE(DefinitionNeeded(caller));
  EXPECT_TRUE(Needed(helper->header));
  EXPECT_TRUE(DefinitionNeeded(helper));
  EXPECT_FALSE(Needed(unused->header));

  // Marking a needed routine again walks nothing; a repropagation walks its body again.
  routine_entry* later = Routine("later");
  il_header.region_scope[caller->body_region]->statement->expr->routine = later;
  mark_as_needed(caller, iek_routine);
  EXPECT_FALSE(Needed(later->header));
  remark_routine_definition(caller);
  EXPECT_TRUE(Needed(later->header));
}

TEST_F(NeededMarking, TreeMarksFollowOnlyWhenUnneededEntitiesAreRemoved) {
  for (int32_t remove : {0, 1}) {
    front_end_settings.remove_unneeded_entities = remove;
    variable_entry* variable = Variable("v", Struct("S"));
    mark_as_needed(variable, iek_variable);
    EXPECT_TRUE(Needed(variable->header));
    EXPECT_EQ(bool(il_entry_flags(variable) & ief_tree_marked), remove == 1);
  }
}

TEST_F(NeededMarking, ABodyStillOpenIsWalkedWhenItsRoutineIsRemarked) {
  routine_entry* helper = Routine("helper");
  routine_entry* caller = Routine("caller");
  il_scope* body = GiveBody(caller, helper);
  body->complete = 0;
  set_routine_definition_needed(caller);
  EXPECT_TRUE(DefinitionNeeded(caller));
  EXPECT_FALSE(Needed(helper->header));
  body->complete = 1;
  remark_routine_definition(caller);
  EXPECT_TRUE(Needed(helper->header));
  EXPECT_TRUE(caller->flags[2] & rf2_body_walked);
}

TEST_F(NeededMarking, AdapterMayLeaveADefinitionOutAndWithoutItsHookMarkingStops) {
  routine_entry* helper = Routine("helper");
  routine_entry* external = Routine("external");
  GiveBody(external, helper);
  external->storage_kind = 0;
  fe_adapter_hooks.routine_definition_may_be_omitted = [](routine_entry*) { return true; };
  mark_as_needed(external, iek_routine);
  EXPECT_TRUE(Needed(external->header));
  EXPECT_FALSE(DefinitionNeeded(external));
  EXPECT_FALSE(Needed(helper->header));

  fe_adapter_hooks.routine_definition_may_be_omitted = nullptr;
  routine_entry* other = Routine("other");
  other->storage_kind = 0;
  EXPECT_THAT(StopReport([&] { mark_as_needed(other, iek_routine); }),
              HasSubstr("pa_routine_definition_may_be_omitted: hook not installed"));
}

// The adapter lets the definitions of the routines named "inline..." go.
bool NamedInline(routine_entry* routine) {
  return routine->header.name && std::string(routine->header.name).rfind("inline", 0) == 0;
}

// A needed routine takes its definition along unless the adapter lets it go; the GNU `used`
// attribute keeps it anyway, and a constructor or destructor variant has the answer of the
// routine it was made from.
TEST_F(NeededMarking, ANeededRoutineKeepsItsDefinitionUnlessTheAdapterLetsItGo) {
  fe_adapter_hooks.routine_definition_may_be_omitted = NamedInline;
  struct Case {
    const char* name;
    const char* routine;
    const char* origin;
    bool used;
    bool definition;
  } cases[] = {
      {"kept by the adapter", "plain", nullptr, false, true},
      {"let go", "inline_one", nullptr, false, false},
      {"let go, but GNU used", "inline_used", nullptr, true, true},
      {"variant of a routine let go", "variant", "inline_origin", false, false},
      {"variant of a routine kept", "inline_variant", "kept_origin", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    routine_entry* helper = Routine("helper");
    routine_entry* routine = Routine(c.routine);
    GiveBody(routine, helper);
    if (c.used) routine->attribute_flags |= gaf_used;
    routine_entry* origin = c.origin ? Routine(c.origin) : nullptr;
    routine->related[3] = origin;
    mark_as_needed(routine, iek_routine);
    EXPECT_TRUE(Needed(routine->header));
    EXPECT_EQ(DefinitionNeeded(routine), c.definition);
    EXPECT_EQ(Needed(helper->header), c.definition);
    if (origin) {
      EXPECT_EQ(DefinitionNeeded(origin), c.definition);
    }
  }
}

// What "#pragma required" names is defined wherever the routine or variable naming it is,
// though the adapter would let it go.
TEST_F(NeededMarking, WhatANeededDefinitionRequiresIsDefinedToo) {
  fe_adapter_hooks.routine_definition_may_be_omitted = NamedInline;
  routine_entry* by_routine = Routine("inline_by_routine");
  routine_entry* by_variable = Routine("inline_by_variable");
  routine_entry* unnamed = Routine("inline_unnamed");
  routine_entry* requiring = Routine("requiring");
  requiring->required_entities = alloc_entry_list_element(requiring, by_routine, iek_routine);
  variable_entry* datum = Variable("datum", cached_integer_type(ik_int));
  datum->entries = alloc_entry_list_element(datum, by_variable, iek_routine);
  routine_entry* unneeded = Routine("unneeded");
  unneeded->required_entities = alloc_entry_list_element(unneeded, unnamed, iek_routine);

  mark_as_needed(requiring, iek_routine);
  marking_at_end_of_file_scope = true;
  mark_as_needed(datum, iek_variable);
  EXPECT_TRUE(DefinitionNeeded(by_routine));
  EXPECT_TRUE(DefinitionNeeded(by_variable));
  EXPECT_FALSE(Needed(unnamed->header));
}

TEST_F(NeededMarking, WrapUpRemovesUnmarkedEntitiesAndUnneededClassDefinitions) {
  il_scope* file_scope = il_header.file_scope;
  type_entry* used_whole = Struct("Whole");
  type_entry* used_by_pointer = Struct("ByPointer");
  type_entry* unused_type = Struct("Unused");
  type_entry* pointer = alloc_type(tk_pointer);
  pointer->pointer.pointed_to_type = used_by_pointer;
  for (type_entry* type : {used_whole, used_by_pointer, unused_type}) Append(file_scope->types, type);
  variable_entry* whole = Variable("whole", used_whole);
  variable_entry* unused = Variable("unused", cached_integer_type(ik_int));
  variable_entry* through_pointer = Variable("through_pointer", pointer);
  for (variable_entry* variable : {whole, unused, through_pointer}) Append(file_scope->variables, variable);

  marking_at_end_of_file_scope = true;
  mark_as_needed(whole, iek_variable);
  mark_as_needed(through_pointer, iek_variable);
  marking_at_end_of_file_scope = false;
  walk_file_scope_tree();
  remove_unneeded_il_entities();

  std::vector<std::string> variables;
  for (variable_entry* variable = file_scope->variables; variable; variable = variable->next)
    variables.push_back(variable->header.name);
  EXPECT_THAT(variables, ElementsAre("whole", "through_pointer"));
  EXPECT_EQ(TestFileTails().variables, through_pointer);
  EXPECT_EQ(unused->next, nullptr);

  EXPECT_EQ(file_scope->types, used_whole);
  EXPECT_EQ(used_whole->next, used_by_pointer);
  EXPECT_EQ(used_by_pointer->next, nullptr);
  EXPECT_EQ(TestFileTails().types, used_by_pointer);
  EXPECT_FALSE(used_whole->type_flags & tf_incomplete);
  EXPECT_NE(used_whole->class_type.fields, nullptr);
  EXPECT_TRUE(used_by_pointer->type_flags & tf_incomplete);
  EXPECT_EQ(used_by_pointer->class_type.fields, nullptr);
}

// C++: a namespace of the file scope is pruned too, and the tails kept with its symbol follow.
TEST_F(NeededMarking, ACplusplusNamespaceLosesWhatNothingNeeds) {
  language_dialect = ld_cplusplus;
  il_scope* file_scope = il_header.file_scope;
  namespace_entry* space = alloc_namespace(0);
  space->header.name = "io";
  space->scope = alloc_il_scope(sk_namespace, 3, nullptr);
  space->scope->assoc = space;
  namespace_info info{};
  symbol_entry symbol{};
  symbol.word2.namespace_info = &info;
  space->header.symbol = &symbol;
  Append(file_scope->namespaces, space);
  variable_entry* kept = Variable("kept", cached_integer_type(ik_int));
  variable_entry* dropped = Variable("dropped", cached_integer_type(ik_int));
  Append(space->scope->variables, dropped);
  Append(space->scope->variables, kept);
  routine_entry* unused = Routine("unused");
  Append(space->scope->routines, unused);

  marking_at_end_of_file_scope = true;
  mark_as_needed(kept, iek_variable);
  marking_at_end_of_file_scope = false;
  walk_file_scope_tree();
  remove_unneeded_il_entities();
  language_dialect = ld_ansi_c;

  EXPECT_EQ(space->scope->variables, kept);
  EXPECT_EQ(kept->next, nullptr);
  EXPECT_EQ(info.pointers.tails.variables, kept);
  EXPECT_EQ(space->scope->routines, nullptr);
  EXPECT_EQ(info.pointers.tails.routines, nullptr);
}

// C++: a routine, or a variable of a pointer to a routine, that goes loses the default arguments
// whose temporaries have a lifetime, and the lifetimes leave the tree they were in.
TEST_F(NeededMarking, WhatGoesTakesItsDefaultArgumentsLifetimesOutOfTheTree) {
  language_dialect = ld_cplusplus;
  object_lifetime* saved = curr_object_lifetime;
  curr_object_lifetime = nullptr;
  object_lifetime* outer = push_object_lifetime(iek_expr_node, nullptr, olk_block);
  // A parameter whose default argument made temporaries, and one whose default made none.
  auto parameters = [](type_entry* routine_type) {
    // Left in the tree as the destructions it would hold keep it (no pop, which drops it).
    object_lifetime* lifetime = push_object_lifetime(iek_expr_node, nullptr, olk_expr_temporary);
    curr_object_lifetime = lifetime->parent;
    param_type_entry* with_temporaries = alloc_param_type(cached_integer_type(ik_int));
    with_temporaries->default_arg = make_lifetime_node(alloc_expr_node(enk_error), lifetime);
    param_type_entry* plain = alloc_param_type(cached_integer_type(ik_int));
    plain->default_arg = alloc_expr_node(enk_error);
    with_temporaries->next = plain;
    routine_type->routine.supplement->param_types = with_temporaries;
    return std::pair{with_temporaries, plain};
  };
  routine_entry* unused = Routine("unused");
  auto [routine_default, routine_plain] = parameters(unused->type);
  Append(il_header.file_scope->routines, unused);
  routine_entry* pointed = Routine("pointed");
  auto [pointer_default, pointer_plain] = parameters(pointed->type);
  type_entry* pointer = alloc_type(tk_pointer);
  pointer->pointer.pointed_to_type = pointed->type;
  Append(il_header.file_scope->variables, Variable("dropped", pointer));
  curr_object_lifetime = saved;

  walk_file_scope_tree();
  remove_unneeded_il_entities();
  language_dialect = ld_ansi_c;

  EXPECT_EQ(il_header.file_scope->routines, nullptr);
  EXPECT_EQ(il_header.file_scope->variables, nullptr);
  EXPECT_EQ(outer->first_child, nullptr);
  for (param_type_entry* dropped : {routine_default, pointer_default}) EXPECT_EQ(dropped->default_arg, nullptr);
  for (param_type_entry* kept : {routine_plain, pointer_plain}) EXPECT_NE(kept->default_arg, nullptr);
}

// A needed class needs its virtual member functions (its virtual table names them); the others,
// implicit members included, only when something refers to them.
TEST_F(NeededMarking, ANeededClassNeedsItsVirtualMemberFunctionsOnly) {
  language_dialect = ld_cplusplus;
  type_entry* shape = Struct("Shape");
  il_scope* members = alloc_il_scope(sk_class, 0, nullptr);
  members->assoc = shape;
  shape->class_type.supplement->scope = members;
  routine_entry* area = Routine("area");
  area->member_flags |= rmf_virtual;
  routine_entry* copy_constructor = Routine("Shape");
  Append(members->routines, copy_constructor);
  Append(members->routines, area);
  Append(il_header.file_scope->types, shape);
  variable_entry* object = Variable("object", shape);
  Append(il_header.file_scope->variables, object);

  marking_at_end_of_file_scope = true;
  mark_as_needed(object, iek_variable);
  marking_at_end_of_file_scope = false;
  language_dialect = ld_ansi_c;

  EXPECT_TRUE(Needed(shape->header));
  EXPECT_TRUE(Needed(area->header));
  EXPECT_FALSE(Needed(copy_constructor->header));
}

// A needed derived class needs its bases' definitions, also of a base reached through another
// (the layout embeds them); a class nothing derives from or uses is not needed.
TEST_F(NeededMarking, ANeededDerivedClassKeepsItsBasesDefined) {
  language_dialect = ld_cplusplus;
  il_scope* file_scope = il_header.file_scope;
  type_entry* root = Struct("Root");
  type_entry* middle = Struct("Middle");
  type_entry* leaf = Struct("Leaf");
  type_entry* unrelated = Struct("Unrelated");
  for (type_entry* type : {root, middle, leaf, unrelated}) {
    Append(file_scope->types, type);
    type->class_type.supplement->scope = alloc_il_scope(sk_class, 0, nullptr);
    type->class_type.supplement->scope->assoc = type;
  }
  derivation ways[3] = {};
  auto base_record = [](type_entry* derived, type_entry* base, derivation* way) {
    base_class_entry* record = alloc_base_class();
    record->base_class_type = base;
    record->derived_class_type = derived;
    way->flags = drf_direct | drf_preferred;
    record->derivations = way;
    Append(derived->class_type.supplement->base_classes, record);
    return record;
  };
  derivation_path_node through_middle{nullptr, base_record(leaf, middle, &ways[0])};
  ways[1].path = &through_middle;
  base_record(leaf, root, &ways[1]);
  base_record(middle, root, &ways[2]);
  variable_entry* object = Variable("object", leaf);
  Append(file_scope->variables, object);

  marking_at_end_of_file_scope = true;
  mark_as_needed(object, iek_variable);
  marking_at_end_of_file_scope = false;
  walk_file_scope_tree();
  remove_unneeded_il_entities();
  language_dialect = ld_ansi_c;

  for (type_entry* kept : {root, middle, leaf}) {
    EXPECT_TRUE(Needed(kept->header)) << kept->header.name;
    EXPECT_NE(kept->class_type.fields, nullptr) << kept->header.name;
  }
  EXPECT_FALSE(Needed(unrelated->header));
}

TEST_F(NeededMarking, FileScopeTreeWalkOnlyDuringEndOfFileMarking) {
  EXPECT_THAT(StopReport([] { walk_entry_tree(il_header.file_scope, iek_scope); }),
              HasSubstr("walk_entry_tree: file scope walked outside its marking"));
}

TEST_F(NeededMarking, UnreachedLocalEntitiesLeaveTheirRecordOnceTheBodyIsGone) {
  routine_entry* routine = Routine("f");
  il_scope* body = GiveBody(routine, Routine("g"));
  type_entry* kept = Struct("Kept");
  type_entry* dropped = Struct("Dropped");
  body->types = kept;
  kept->next = dropped;
  record_function_scope_lists(body);
  ASSERT_NE(routine_local_entity_lists, nullptr);
  EXPECT_TRUE(body->recorded);
  il_entry_flags(kept) |= ief_tree_marked;
  il_entry_flags(routine) |= ief_tree_marked;
  routine->body_region = 0;
  prune_function_scope_lists();
  EXPECT_EQ(routine_local_entity_lists->types, kept);
  EXPECT_EQ(kept->next, nullptr);
  EXPECT_EQ(routine_local_entity_lists_tail, routine_local_entity_lists);

  il_entry_flags(kept) &= uint8_t(~ief_tree_marked);
  prune_function_scope_lists();
  EXPECT_EQ(routine_local_entity_lists, nullptr);
  EXPECT_EQ(routine_local_entity_lists_tail, nullptr);
}

}  // namespace
