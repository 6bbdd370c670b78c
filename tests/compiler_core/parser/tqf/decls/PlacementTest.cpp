// The "@" placement: segment names, registers the target knows, constant addresses and the
// messages for anything else, how two placements of one entity meet, and how a declaration's
// placement reaches the variable or routine it declares.
#include "compiler_core/parser/tqf/decls/asm_names.h"
#include "compiler_core/parser/tqf/decls/placement.h"
#include "compiler_core/parser/tqf/exprutil/operand_makers.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"
#include "tests/compiler_core/parser/tqf/decls/DeclFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

class Placement : public DeclFixture {
protected:
  Placement() {
    operand_adapter_hooks.enter_string_literal = [](constant_entry*) {};
    operand_adapter_hooks.check_static_object = [](constant_entry*, int) {};
    operand_adapter_hooks.check_temporary_constant = [](constant_entry*) {};
  }
  ~Placement() override {
    placement_hooks = {};
    operand_adapter_hooks = {};
  }

  location_record Parse(const std::string& text, bool* ok = nullptr) {
    Read(text);
    location_record record;
    bool parsed = parse_location(&record);
    if (ok) *ok = parsed;
    return record;
  }
};

TEST_F(Placement, SegmentsRegistersAndAddresses) {
  location_record segment = Parse("\"DATA_SEG\";");
  EXPECT_EQ(segment.kind, lk_segment);
  EXPECT_STREQ(segment.name, "DATA_SEG");
  EXPECT_EQ(curr_token.code, tok_semicolon);
  location_record address = Parse("0x5000;");
  EXPECT_EQ(address.kind, lk_absolute);
  EXPECT_EQ(address.address, 0x5000u);
  EXPECT_EQ(Parse("0xFFFFFFFF;").address, 0xFFFFFFFFu);  // the largest constant of this test target
  placement_hooks.register_name = [](const identifier_entry* identifier) -> const char* {
    return std::strcmp(identifier->spelling, "X") == 0 ? "X" : nullptr;
  };
  location_record named = Parse("X;");
  EXPECT_EQ(named.kind, lk_register);
  EXPECT_STREQ(named.name, "X");
  EXPECT_EQ(Reported(), Strings{});
}

TEST_F(Placement, AnythingElseIsAnError) {
  bool ok = true;
  EXPECT_EQ(Parse("\"\";", &ok).kind, lk_none);  // an empty string names no segment
  EXPECT_FALSE(ok);
  // A constant that is no integer: the placement says what it expected.
  EXPECT_EQ(Reported(), (Strings{"1: Error[Pa122]"}));
  placement_hooks.register_name = [](const identifier_entry*) -> const char* { return nullptr; };
  Parse("2.5;", &ok);
  EXPECT_FALSE(ok);
  EXPECT_EQ(Reported(), (Strings{"1: Error[Pa123]"}));
}

// The address ends before "=": what follows is the declaration's initializer, whatever
// operators the address is written with.
TEST_F(Placement, TheAddressEndsBeforeAnInitializer) {
  for (const char* text : {"0x8100 = {1, 2};", "0x8000 + 0x100 = 3;", "(1 ? 0x8100 : 0) = 3;"}) {
    location_record record = Parse(text);
    EXPECT_EQ(record.kind, lk_absolute) << text;
    EXPECT_EQ(record.address, 0x8100u) << text;
    EXPECT_EQ(curr_token.code, tok_assign) << text;
  }
  EXPECT_EQ(Reported(), Strings{});
}

TEST_F(Placement, TwoPlacementsOfOneEntity) {
  location_record none{};
  location_record at_100{lk_absolute, 0x100, nullptr, {}};
  location_record at_200{lk_absolute, 0x200, nullptr, {}};
  location_record segment_a{lk_segment, 0, "A", {}};
  location_record segment_a_again{lk_segment, 0, "A", {}};
  location_record register_a{lk_register, 0, "A", {}};
  struct Case {
    const location_record& from;
    location_record into;
    bool differ;
    uint8_t kind_after;
  };
  const Case cases[] = {
      {at_100, at_100, false, lk_absolute}, {at_100, at_200, true, lk_absolute},
      {at_100, none, false, lk_absolute},   {none, at_200, false, lk_absolute},
      {segment_a, segment_a_again, false, lk_segment}, {segment_a, register_a, true, lk_register},
      {none, none, false, lk_none},
  };
  for (const Case& test : cases) {
    location_record into = test.into;
    EXPECT_EQ(merge_location(test.from, &into), test.differ);
    EXPECT_EQ(into.kind, test.kind_after);
  }
}

// A target with two object attributes: slot 0 for data objects, slot 1 for routines; every
// bit conflicts when only one of two declarations has it.
class PlacementMerge : public Placement {
protected:
  PlacementMerge() {
    placement_hooks.merge_object_attributes = [](uint32_t* entity, const uint32_t* declared, bool, bool prior) {
      bool conflict = prior && entity[0] != declared[0];
      entity[0] |= declared[0];
      return conflict;
    };
    placement_hooks.object_attribute_fits = [](uint32_t slot, bool routine) { return slot == (routine ? 1u : 0u); };
    placement_hooks.object_attribute_keyword = [](uint32_t slot) { return slot == 0 ? "__no_init" : "__task"; };
    Read(";");
  }

  // A declaration of the variable with the placement `change` gives it.
  Strings DeclareVariable(void (*change)(entity_attribute_record&), bool has_prior, bool is_definition = true) {
    decl_parse_state state;
    init_decl_parse_state(&state, curr_token.start);
    change(state.attribute_record);
    merge_variable_placement(&state, &variable, &curr_token.start, is_definition, has_prior);
    return Reported();
  }
  Strings DeclareRoutine(void (*change)(entity_attribute_record&), bool has_prior) {
    decl_parse_state state;
    init_decl_parse_state(&state, curr_token.start);
    change(state.attribute_record);
    merge_routine_placement(&state.attribute_record, &routine, &curr_token.start, true, has_prior);
    return Reported();
  }

  variable_entry variable{};
  routine_entry routine{};
};

void at_0x5000(entity_attribute_record& record) { record.location = {lk_absolute, 0x5000, nullptr, {}}; }
void at_0x5001(entity_attribute_record& record) { record.location = {lk_absolute, 0x5001, nullptr, {}}; }
void in_segment(entity_attribute_record& record) { record.location = {lk_segment, 0, "CODE", {}}; }
void in_register(entity_attribute_record& record) { record.location = {lk_register, 0, "X", {}}; }
void no_init(entity_attribute_record& record) { record.object_attributes[0] = 1; }
void task(entity_attribute_record& record) { record.object_attributes[0] = 2; }
void unplaced(entity_attribute_record&) {}

TEST_F(PlacementMerge, AVariableKeepsItsFirstLocation) {
  EXPECT_EQ(DeclareVariable(at_0x5000, false), Strings{});
  EXPECT_EQ(variable.location.kind, elk_absolute);
  EXPECT_EQ(DeclareVariable(at_0x5000, true), Strings{});
  EXPECT_EQ(DeclareVariable(unplaced, true), Strings{});
  EXPECT_EQ(DeclareVariable(at_0x5001, true), Strings{"1: Error[Pe654]"});
  EXPECT_EQ(variable.location.address, 0x5000u);
}

TEST_F(PlacementMerge, ObjectAttributesOfVariables) {
  EXPECT_EQ(DeclareVariable(no_init, false), Strings{});
  EXPECT_EQ(variable.object_attributes[0], 1u);
  // One declaration without the attribute meets the other with it.
  EXPECT_EQ(DeclareVariable(unplaced, true), Strings{"1: Error[Pe654]"});
  EXPECT_EQ(DeclareVariable(task, true), (Strings{"1: Error[Pa002]", "1: Error[Pe654]"}));
}

TEST_F(PlacementMerge, PragmaRecordsOfVariables) {
  variable.declared_alignment = 4;
  EXPECT_EQ(DeclareVariable([](entity_attribute_record& r) { r.data_alignment = 8; }, true),
            Strings{"1: Warning[Pa063]"});
  EXPECT_EQ(variable.declared_alignment, 4u);
  EXPECT_EQ(DeclareVariable([](entity_attribute_record& r) { r.data_alignment = 4; }, true), Strings{});
  // Each declaration's required entities go before those of the earlier declarations.
  static entry_list_element first{nullptr, nullptr, iek_variable, 0};
  static entry_list_element second{nullptr, nullptr, iek_routine, 0};
  static entry_list_element third{nullptr, nullptr, iek_variable, 0};
  EXPECT_EQ(DeclareVariable([](entity_attribute_record& r) { r.required_entities = &first; }, false), Strings{});
  EXPECT_EQ(DeclareVariable(
                [](entity_attribute_record& r) {
                  second.next = &third;
                  r.required_entities = &second;
                },
                true, false),
            Strings{"1: Error[Pa052]"});
  EXPECT_EQ(variable.entries, &second);
  EXPECT_EQ(second.next, &third);
  EXPECT_EQ(third.next, &first);
  static int target_set;
  EXPECT_EQ(DeclareVariable([](entity_attribute_record& r) { r.target_set = &target_set; }, false),
            Strings{"1: Error[Pa004]"});
}

TEST_F(PlacementMerge, RoutinePlacements) {
  EXPECT_EQ(DeclareRoutine(in_segment, false), Strings{});
  EXPECT_EQ(routine.location.kind, elk_segment);
  EXPECT_STREQ(routine.location.name, "CODE");
  EXPECT_EQ(DeclareRoutine(at_0x5000, true), Strings{"1: Error[Pe654]"});  // no symbol to name
  EXPECT_EQ(DeclareRoutine(in_register, true), (Strings{"1: Error[Pe654]", "1: Error[Pa121]"}));
  EXPECT_EQ(routine.location.kind, elk_absolute);
  EXPECT_EQ(DeclareRoutine(task, false), Strings{});
  EXPECT_EQ(DeclareRoutine(no_init, true), (Strings{"1: Error[Pa002]", "1: Error[Pe654]"}));
}

// The target sets of a routine's declarations: equal when they hold the same number.
TEST_F(PlacementMerge, RoutineTargetSets) {
  placement_hooks.target_sets_equal = [](const void* a, const void* b) {
    return *static_cast<const int*>(a) == *static_cast<const int*>(b);
  };
  static int vector_3 = 3, vector_3_again = 3, vector_5 = 5;
  EXPECT_EQ(DeclareRoutine([](entity_attribute_record& r) { r.target_set = &vector_3; }, false), Strings{});
  EXPECT_EQ(routine.target_set, &vector_3);
  EXPECT_EQ(DeclareRoutine(unplaced, true), Strings{});
  EXPECT_EQ(DeclareRoutine([](entity_attribute_record& r) { r.target_set = &vector_3_again; }, true), Strings{});
  EXPECT_EQ(DeclareRoutine([](entity_attribute_record& r) { r.target_set = &vector_5; }, true),
            Strings{"1: Error[Pe654]"});  // no symbol to name
  EXPECT_EQ(routine.target_set, &vector_3);
}

// A register variable whose asm name is a register of the target lives in that register (by
// the target's own spelling) and is not initialized at start-up; an earlier placement
// elsewhere wins with 1306. A name the target does not know is looked up as an extended-asm name.
TEST_F(Placement, ARegisterVariableNamedAfterATargetRegister) {
  Read(";", ld_ansi_c, false, true);
  placement_hooks.register_name = [](const identifier_entry* identifier) -> const char* {
    return std::strcmp(identifier->spelling, "x") == 0 || std::strcmp(identifier->spelling, "X") == 0 ? "X"
                                                                                                      : nullptr;
  };
  variable_entry held{};
  held.type = cached_integer_type(ik_int);
  set_variable_asm_name("x", &held, true, curr_token.start, false);
  EXPECT_EQ(held.location.kind, elk_section);
  EXPECT_STREQ(held.location.name, "X");
  EXPECT_EQ(held.object_attributes[0], no_init_object_attribute);
  EXPECT_EQ(held.asm_register_number, 0u);
  set_variable_asm_name("X", &held, true, curr_token.start, false);  // the same register again
  EXPECT_EQ(Reported(), Strings{});

  variable_entry placed{};
  placed.type = cached_integer_type(ik_int);
  placed.location = {elk_absolute, 0x5000, nullptr};
  set_variable_asm_name("x", &placed, true, curr_token.start, false);
  EXPECT_EQ(Reported(), Strings{"1: Warning[Pe1306]"});
  EXPECT_EQ(placed.location.kind, elk_absolute);
  EXPECT_EQ(placed.object_attributes[0], 0u);

  variable_entry unknown{};
  unknown.type = cached_integer_type(ik_int);
  set_variable_asm_name("y", &unknown, true, curr_token.start, false);
  EXPECT_EQ(Reported(), Strings{"1: Error[Pe1118]"});
  EXPECT_EQ(unknown.location.kind, elk_none);
}

}  // namespace
