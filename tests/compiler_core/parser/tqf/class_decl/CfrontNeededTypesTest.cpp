// The end-of-unit decision of the cfront modes which file-scope classes and enums the output
// needs, on the IL of small C++ units. No dialect of the compiler is a cfront mode (the language
// set-up tests pin that), so each test sets the mode's switches itself; the references a cfront
// mode records are stood in for by setting the need states they would leave.
#include "tests/compiler_core/parser/tqf/class_decl/CplusplusClassFixture.h"

#include "compiler_core/parser/tqf/class_decl/cfront_needed_types.h"
#include "compiler_core/parser/tqf/fe_settings/front_end_settings.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/il_alloc/il_header.h"
#include "compiler_core/parser/tqf/lexical/lexical_settings.h"
#include "compiler_core/parser/tqf/symbol_refs/symbol_refs.h"
#include "tests/support/ConsoleStop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

class CfrontNeededTypes : public CplusplusClassFixture {
protected:
  CfrontNeededTypes() {
    lexical_settings.cpp0x = true;  // for "= delete"
    front_end_settings.extern_inline = 0;
    // Qualified names name complete classes only.
    generalized_identifier_lookup.complete_qualifier_class = [](type_entry*) {};
  }
  ~CfrontNeededTypes() override {
    scope_language.cfront_mode = false;
    lexical_settings.cpp0x = false;
    front_end_settings.extern_inline = 1;
    front_end_settings.instantiation_mode = 2;
    generalized_identifier_lookup.complete_qualifier_class = nullptr;
  }

  // Reads the unit, gives its file-scope classes, enums and variables the need states a cfront
  // mode's references would leave ("name" -> state; the others keep 0) and marks the types they
  // asked for, and decides.
  void Decide(const std::string& text, const std::map<std::string, uint8_t>& states,
              const std::vector<std::string>& asked = {}) {
    CplusplusUnit(text);
    for (type_entry* type = il_header.file_scope->types; type; type = type->next) {
      Preset(type->header, states);
      if (type->header.name && std::find(asked.begin(), asked.end(), type->header.name) != asked.end())
        type->header.symbol->flags_b |= sfb_cfront_type_wanted;
    }
    for (variable_entry* variable = il_header.file_scope->variables; variable; variable = variable->next)
      Preset(variable->header, states);
    scope_language.cfront_mode = true;
    mark_needed_file_scope_types();
  }
  static void Preset(source_corresp& entity, const std::map<std::string, uint8_t>& states) {
    auto found = entity.name ? states.find(entity.name) : states.end();
    if (found != states.end()) set_need_state(entity, found->second);
  }

  static type_entry* FileScopeType(const char* name) {
    for (type_entry* type = il_header.file_scope->types; type; type = type->next)
      if (type->header.name && std::strcmp(type->header.name, name) == 0) return type;
    return nullptr;
  }
  static int State(const char* name) { return need_state_of(FileScopeType(name)->header); }
  static routine_entry* Member(const char* tag, const char* name) {
    for (routine_entry* routine = Tag(tag)->class_type.supplement->scope->routines; routine; routine = routine->next)
      if (routine->header.name && std::strcmp(routine->header.name, name) == 0) return routine;
    return nullptr;
  }
};

TEST_F(CfrontNeededTypes, ClassesWithCodeAreNeededAndTheRestWaitForANeededUse) {
  Decide("enum Hue { red };\n"
         "enum Asked { one };\n"
         "enum Idle { two };\n"
         "struct Plain { Plain& operator=(const Plain&) = delete; };\n"
         "struct Unused { Unused& operator=(const Unused&) = delete; };\n"
         "struct Shared { static int count; static int kept; Shared& operator=(const Shared&) = delete; };\n"
         "int Shared::kept;\n"
         "struct Coded { int get(); };\n"
         "Plain plain; Unused unused; Hue hue;\n",
         {{"Hue", 1}, {"Asked", 1}, {"Idle", 1}, {"Plain", 1}, {"Unused", 1}, {"Shared", 1}, {"Coded", 1},
          {"plain", 2}, {"hue", 2}},
         {"Asked"});
  // Needed at once: what has static data members or a member function that is not deleted, and
  // what the references asked for; a class with deleted members only, or an enum, waits.
  EXPECT_EQ(State("Shared"), ns_needed);
  EXPECT_EQ(State("Coded"), ns_needed);
  EXPECT_EQ(State("Asked"), ns_needed);
  EXPECT_EQ(need_state_of(Member("Coded", "get")->header), ns_needed);
  EXPECT_EQ(Member("Coded", "get")->output_kind, 0);  // declared only
  // Then a needed variable decides what its type is; an unneeded one decides nothing.
  EXPECT_EQ(State("Plain"), ns_needed);
  EXPECT_EQ(State("Hue"), ns_needed);
  EXPECT_EQ(State("Unused"), ns_undecided);
  EXPECT_EQ(State("Idle"), ns_undecided);
  // A deleted member function is never needed; static data members are, defined or not.
  EXPECT_EQ(need_state_of(Member("Plain", "operator=")->header), ns_unreferenced);
  il_scope* shared = Tag("Shared")->class_type.supplement->scope;
  std::map<std::string, int> output;
  for (variable_entry* member = shared->variables; member; member = member->next) {
    EXPECT_EQ(need_state_of(member->header), ns_needed) << member->header.name;
    output[member->header.name] = member->output_kind;
  }
  EXPECT_EQ(output, (std::map<std::string, int>{{"count", 0}, {"kept", 3}}));
}

TEST_F(CfrontNeededTypes, ADecidedClassIsWalkedForItsMembersTypesAndKeepsItsState) {
  // Twice is needed already: nothing of it is walked again. Done counts as needed (state 3) but
  // is not the walk's state: its members' types are walked, and it keeps its 3.
  Decide("enum Shade { dark };\n"
         "enum Tint { pale };\n"
         "struct Twice { Tint g(); };\n"
         "struct Done { Shade f(); };\n"
         "Twice twice; Done done;\n",
         {{"Shade", 1}, {"Tint", 1}, {"Twice", 2}, {"Done", 3}, {"twice", 2}, {"done", 2}});
  EXPECT_EQ(State("Shade"), ns_needed);
  EXPECT_EQ(State("Done"), 3);
  EXPECT_EQ(need_state_of(Member("Done", "f")->header), ns_needed);
  EXPECT_EQ(State("Tint"), ns_undecided);
  EXPECT_EQ(need_state_of(Member("Twice", "g")->header), ns_unreferenced);
}

TEST_F(CfrontNeededTypes, AConstructorsVariantsAreNeededWithIt) {
  CplusplusUnit("struct V { V(); void other(); };\n");
  routine_entry* constructor = Member("V", "V");
  routine_entry* variant = alloc_routine();  // variants live outside the member list
  variant->type = constructor->type;
  constructor->related[0] = variant;
  Member("V", "other")->member_flags |= rmf_deleted;
  set_need_state(Tag("V")->header, ns_undecided);
  scope_language.cfront_mode = true;
  mark_needed_file_scope_types();
  EXPECT_EQ(need_state_of(Tag("V")->header), ns_needed);
  EXPECT_EQ(need_state_of(constructor->header), ns_needed);
  EXPECT_EQ(need_state_of(variant->header), ns_needed);
  EXPECT_EQ(need_state_of(Member("V", "other")->header), ns_unreferenced);
}

TEST_F(CfrontNeededTypes, InstancesMadeLocallyAreDecidedByTheirInstantiation) {
  CplusplusUnit("struct K { int k; };\nenum L { l };\n");
  type_entry* k = Tag("K");
  type_entry* l = FileScopeType("L");
  struct Case {
    uint8_t state;
    bool instance;
    int32_t mode;
    bool not_instantiated;
    bool class_awaits;
    bool enum_awaits;
  } cases[] = {
      {ns_undecided, false, 3, false, true, true},   // a class that is no instance
      {ns_unreferenced, false, 2, false, false, false},
      {ns_needed, false, 2, false, false, false},
      {ns_undecided, true, 2, false, true, true},    // instances that other modes make
      {ns_undecided, true, 3, false, false, true},   // local instances are made where used
      {ns_undecided, true, 3, true, true, true},     // unless not instantiated from the template
  };
  for (const Case& c : cases) {
    set_need_state(k->header, c.state);
    set_need_state(l->header, c.state);
    k->class_type.class_flags[1] = c.instance ? cf2_template_instance : 0;
    k->class_type.class_flags[0] = c.not_instantiated ? cf1_do_not_instantiate : 0;
    front_end_settings.instantiation_mode = c.mode;
    EXPECT_EQ(type_awaits_need_decision(k), c.class_awaits) << int(c.state) << c.instance << c.mode;
    EXPECT_EQ(type_awaits_need_decision(l), c.enum_awaits) << int(c.state) << c.instance << c.mode;
  }
}

TEST_F(CfrontNeededTypes, OnlyACfrontModeReachesTheDecision) {
  CplusplusUnit("struct S { int s; };\n");
  InOwnProcess([&] {
    StopReport([] { mark_needed_file_scope_types(); });
    std::string report = TakePrinted();
    EXPECT_NE(report.find("not a cfront mode"), std::string::npos) << report;
  });
}

}  // namespace
