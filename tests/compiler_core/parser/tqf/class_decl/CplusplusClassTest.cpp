// C++ class definitions read as whole translation units: the access of members, whether a
// class is an aggregate and plain old data, and the copy assignment operators the class gets
// (one for its own memory, and one per further pair of the target's assignment memories), and
// the member function bodies that wait for the end of the outermost class.
#include "tests/compiler_core/parser/tqf/class_decl/CplusplusClassFixture.h"

#include "compiler_core/parser/tqf/class_decl/class_summary.h"
#include "compiler_core/parser/tqf/class_decl/implicit_members.h"
#include "compiler_core/parser/tqf/decls/decl_seams.h"
#include "compiler_core/parser/tqf/folding/fold_settings.h"
#include "compiler_core/parser/tqf/lexical/generalized_identifiers.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/lexical/lexical_settings.h"
#include "compiler_core/parser/tqf/lookup/cplusplus_lookup.h"
#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"
#include "compiler_core/parser/tqf/scope_stk/scope_wrapup.h"
#include "compiler_core/parser/tqf/il/qualifiers.h"
#include "compiler_core/parser/tqf/il/routine_utilities.h"
#include "compiler_core/parser/tqf/symbol_tbl/special_members.h"
#include "compiler_core/parser/tqf/types/class_derivation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

constexpr uint8_t far_memory = 6;

class CplusplusClasses : public CplusplusClassFixture {
protected:
  static class_symbol_supplement* Info(const char* tag) { return Tag(tag)->header.symbol->word2.class_info; }

  // The copy assignment operators of the class, as "this-memory<-source-memory".
  static Strings Assignments(const char* tag) {
    Strings found;
    symbol_entry* slot = Info(tag)->assignment_operator;
    symbol_entry* first = slot && slot->kind == sk_overloaded_function ? slot->value.first_overload : slot;
    for (symbol_entry* member = first; member; member = slot->kind == sk_overloaded_function ? member->next : nullptr) {
      routine_entry* routine = member->value.routine;
      type_entry* type = routine->type;
      type_entry* source = type->routine.supplement->param_types->type->pointer.pointed_to_type;
      auto memory = [](qualifier_set q) { return std::to_string(memory_attribute_of(q)); };
      found.push_back(memory(type->routine.supplement->this_qualifiers) + "<-" +
                      memory(cumulative_type_qualifiers(source, false)));
    }
    return found;
  }
};

TEST_F(CplusplusClasses, ImplicitMembersThrowWhatTheirSubobjectsMembersThrow) {
  // What the compiler-declared special members of the class may throw, by kind: "default",
  // "copy", "destructor", "assign", each "throw(...)" or "anything".
  auto implicit_throws = [](type_entry* class_type) {
    Strings found;
    for (routine_entry* routine = class_type->class_type.supplement->scope->routines; routine; routine = routine->next) {
      if (!(routine->flags[3] & routine_compiler_declared)) continue;
      routine_supplement* supplement = routine->type->routine.supplement;
      std::string kind = routine->special_kind == rsk_destructor ? "destructor"
                         : routine->special_kind == rsk_operator ? "assign"
                         : supplement->param_types             ? "copy"
                                                                 : "default";
      std::string thrown = "anything";
      if (supplement->exception_spec) {
        thrown = "throw(";
        for (exception_spec_type_entry* entry = supplement->exception_spec->types; entry; entry = entry->next)
          thrown += (entry == supplement->exception_spec->types ? "" : ", ") + Describe(entry->type);
        thrown += ")";
      }
      found.push_back(kind + " " + thrown);
    }
    return found;
  };
  type_language.exceptions_enabled = true;
  EXPECT_EQ(CplusplusUnit("struct G { G() throw(int); G(const G&) throw(char, int); ~G() throw();\n"
                          "  G& operator=(const G&) throw(long); };\n"
                          "struct F { G g; int x; };\n"
                          // A base and an array of the same class: each type once.
                          "struct L : public G { G more[2]; };\n"
                          "struct Loose { Loose(); ~Loose(); };\n"
                          // One subobject that may throw anything makes the whole member so;
                          // Loose's own implicit assignment has no subobject to take a list from.
                          "struct K { G g; Loose loose; };\n"),
            Strings{});
  type_language.exceptions_enabled = false;
  const Strings of_g = {"default throw(int)", "copy throw(char, int)", "destructor throw()", "assign throw(long)"};
  EXPECT_EQ(implicit_throws(Tag("F")), of_g);
  EXPECT_EQ(implicit_throws(Tag("L")), of_g);
  EXPECT_EQ(implicit_throws(Tag("K")), (Strings{"default anything", "copy anything", "destructor anything",
                                               "assign anything"}));
}

TEST_F(CplusplusClasses, MembersTakeTheAccessInForce) {
  EXPECT_EQ(CplusplusUnit("class C { int hidden; public: int shown; protected: int kept; };"), Strings{});
  field_entry* hidden = Tag("C")->class_type.fields;
  EXPECT_EQ(hidden->header.flags_a & 0x03, 2);
  EXPECT_EQ(hidden->next->header.flags_a & 0x03, 0);
  EXPECT_EQ(hidden->next->next->header.flags_a & 0x03, 1);
  EXPECT_EQ(Layout(Tag("C")), "6: hidden@0 shown@2 kept@4");
}

TEST_F(CplusplusClasses, NonPublicDataMakesAClassNeitherAggregateNorPlainOldData) {
  EXPECT_EQ(CplusplusUnit("struct P { int x; char c; }; class C { int hidden; }; struct R { int& r; };"),
            Strings{});
  EXPECT_EQ(class_summary(Info("P"), 1) & (css1_aggregate | css1_pod), css1_aggregate | css1_pod);
  EXPECT_EQ(class_summary(Info("C"), 1) & (css1_aggregate | css1_pod), 0);
  EXPECT_EQ(class_summary(Info("R"), 1) & (css1_aggregate | css1_pod), css1_aggregate);
}

TEST_F(CplusplusClasses, EveryClassGetsACopyAssignmentPerPairOfAssignmentMemories) {
  EXPECT_EQ(CplusplusUnit("struct P { int x; };"), Strings{});
  EXPECT_EQ(Assignments("P"), Strings{"0<-5"});
  AssignmentMemories() = {near_memory, far_memory};
  EXPECT_EQ(CplusplusUnit("struct Q { int x; };"), Strings{});
  // The first declared last: the class's own operator, then the pairs in list order.
  EXPECT_EQ(Assignments("Q"), (Strings{"6<-6", "6<-5", "5<-6", "0<-5"}));
}

// A target that gives assignments to the near memory only but has a far data memory as well:
// PA_ALL_ASSIGN asks for the pairs of every memory, which a trivial copy assignment gets.
TEST_F(CplusplusClasses, EveryMemoryPairGetsATrivialCopyAssignmentWhenTheEnvironmentAsks) {
  implicit_member_hooks.assignment_memory = [](size_t index, bool every_memory) {
    const uint8_t memories[] = {near_memory, far_memory};
    return index < (every_memory ? 2u : 1u) ? memories[index] : uint8_t(255);
  };
  const char* source = "struct P { int x; };\nstruct U { int y; U& operator=(const U&); };\n";
  EXPECT_EQ(CplusplusUnit(source), Strings{});
  EXPECT_EQ(Assignments("P"), Strings{"0<-5"});
  setenv("PA_ALL_ASSIGN", "1", 1);
  EXPECT_EQ(CplusplusUnit(source), Strings{});
  unsetenv("PA_ALL_ASSIGN");
  EXPECT_EQ(Assignments("P"), (Strings{"6<-6", "6<-5", "5<-6", "0<-5"}));
  // A copy assignment the user wrote is no trivial one: the target's own memories decide.
  EXPECT_EQ(Assignments("U"), Strings{"0<-5"});
}

// The operator= functions of a class as "T& operator=(source)", "*" for the implicit ones.
Strings CopyAssignments(type_entry* class_type) {
  Strings found;
  symbol_entry* slot = class_type->header.symbol->word2.class_info->assignment_operator;
  symbol_entry* first = slot && slot->kind == sk_overloaded_function ? slot->value.first_overload : slot;
  for (symbol_entry* member = first; member; member = slot->kind == sk_overloaded_function ? member->next : nullptr) {
    routine_entry* routine = member->value.routine;
    type_entry* param = routine->type->routine.supplement->param_types->type;
    std::string source = "other";
    if (is_lvalue_reference_type(param) && f_skip_typerefs(type_pointed_to(param)) == class_type) {
      bool is_const = cumulative_type_qualifiers(type_pointed_to(param), false).qualifiers & tq_const;
      source = std::string(is_const ? "const " : "") + class_type->header.name + "&";
    }
    found.push_back("operator=(" + source + ")" + ((routine->flags[3] & routine_compiler_declared) ? "*" : ""));
  }
  return found;
}

TEST_F(CplusplusClasses, AUserCopyAssignmentReplacesTheImplicitOneAndItsConstnessPassesOn) {
  EXPECT_EQ(CplusplusUnit("struct A { int x; A& operator=(const A&); };\n"
                          "struct B { A a; };\n"
                          "struct C { C& operator=(C&); };\n"
                          "struct D : public C { };\n"
                          "struct E { E& operator=(int); int z; };\n"
                          "struct F { F& operator=(F); };\n"),
            Strings{});
  EXPECT_EQ(CopyAssignments(Tag("A")), Strings{"operator=(const A&)"});
  EXPECT_EQ(CopyAssignments(Tag("B")), Strings{"operator=(const B&)*"});
  EXPECT_EQ(CopyAssignments(Tag("D")), Strings{"operator=(D&)*"});
  // An operator= of another source is no copy assignment: the class still gets one.
  EXPECT_EQ(CopyAssignments(Tag("E")), (Strings{"operator=(const E&)*", "operator=(other)"}));
  EXPECT_EQ(CopyAssignments(Tag("F")), Strings{"operator=(other)"});
  // A user copy assignment makes copying by assignment non-trivial, for the members' classes too.
  for (const char* tag : {"A", "B", "C", "D"}) {
    SCOPED_TRACE(tag);
    EXPECT_EQ(class_summary(Info(tag), 0) & css0_trivial_copy_assignment, 0);
  }
  EXPECT_EQ(class_summary(Info("E"), 0) & css0_trivial_copy_assignment, css0_trivial_copy_assignment);
  EXPECT_EQ(class_summary(Info("A"), 1) & css1_pod, 0);
  EXPECT_EQ(class_summary(Info("E"), 1) & css1_pod, css1_pod);
}

// The names of the classes on a list of befriending classes, newest first.
std::string Befrienders(befriending_class* list) {
  std::string names;
  for (; list; list = list->next) names += std::string(list->class_type->header.name) + " ";
  return names;
}

TEST_F(CplusplusClasses, FriendClassesAreRecordedOnBothSides) {
  EXPECT_EQ(CplusplusUnit("class Key;\n"
                          "class Lock {\n"
                          "  int code;\n"
                          "  friend class Key;\n"
                          "  friend class Later;\n"
                          "};\n"
                          "class Key { };\n"
                          "class Later { friend class Key; };\n"),
            Strings{});
  // Access checks ask the friend for the classes that befriend it.
  EXPECT_EQ(Befrienders(Info("Key")->befriending_classes), "Later Lock ");
  // A class first named by a friend declaration belongs to the namespace, not to the class.
  EXPECT_EQ(Befrienders(Info("Later")->befriending_classes), "Lock ");
  EXPECT_EQ(Tag("Later")->header.symbol->parent, nullptr);
  friend_entry* friends = Info("Lock")->friends;
  ASSERT_NE(friends, nullptr);
  EXPECT_EQ(friends->class_type, Tag("Later"));
  ASSERT_NE(friends->next, nullptr);
  EXPECT_EQ(friends->next->class_type, Tag("Key"));
  EXPECT_EQ(friends->next->next, nullptr);
}

TEST_F(CplusplusClasses, FriendClassDeclarationsAreChecked) {
  EXPECT_EQ(CplusplusUnit("class Other { };\n"
                          "typedef Other OtherName;\n"
                          "class Self {\n"
                          "  friend class Self;\n"      // 522
                          "  friend class Other;\n"
                          "  friend class Other;\n"     // 324, recorded again
                          "  friend OtherName;\n"       // 451: "class" left out; 324 again
                          "  friend int;\n"             // 277
                          "  friend inline class Other;\n"  // 277
                          "};\n"),
            (Strings{"4: Warning[Pe522]", "6: Remark[Pe324]", "7: Remark[Pe451]", "7: Remark[Pe324]",
                     "8: Error[Pe277]", "9: Error[Pe277]"}));
  EXPECT_EQ(Befrienders(Info("Other")->befriending_classes), "Self Self Self ");
}

TEST_F(CplusplusClasses, MemberFunctionsOverloadByTheirParametersAndMayNotBeRedeclared) {
  EXPECT_EQ(CplusplusUnit("struct S {\n void f();\n static int h(char);\n void f(int);\n void f();\n};"),
            Strings{"5: Error[Pe403]"});
  class_symbol_supplement* info = Info("S");
  int functions = 0;
  int nonstatic = 0;
  auto count = [&](symbol_entry* routine) {
    if (routine->value.routine->special_kind != rsk_ordinary) return;
    ++functions;
    if (routine->value.routine->type->routine.supplement->member_class_type == Tag("S")) ++nonstatic;
  };
  for (symbol_entry* member = info->pointers.first_symbol; member; member = member->scope_next) {
    if (member->kind == sk_member_function) count(member);
    if (member->kind != sk_overloaded_function) continue;
    for (symbol_entry* overload = member->value.first_overload; overload; overload = overload->next) count(overload);
  }
  EXPECT_EQ(functions, 3);
  EXPECT_EQ(nonstatic, 2);
}

TEST_F(CplusplusClasses, StaticnessAndConstnessDecideWhetherTwoMembersOverload) {
  struct Case {
    const char* source;
    Strings messages;
  };
  const Case cases[] = {
      // Static or not, the same parameters do not tell the two apart.
      {"struct S { static void f(int); void f(int); };", {"1: Error[Pe403]"}},
      {"struct S { void f(int); static void f(int); };", {"1: Error[Pe403]"}},
      {"struct S { void f(int); static void f(char); };", {}},
      // The object's qualifiers do.
      {"struct S { void f(int); void f(int) const; void f(int) volatile; };", {}},
      {"struct S { void f(int) const; void f(int) const; };", {"1: Error[Pe403]"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    EXPECT_EQ(CplusplusUnit(c.source), c.messages);
  }
}

TEST_F(CplusplusClasses, StaticDataMembersAreVariablesOfTheClassNotFields) {
  EXPECT_EQ(CplusplusUnit("class C { static int count; public: static long total; int field; };"), Strings{});
  EXPECT_EQ(Layout(Tag("C")), "2: field@0");
  Strings members;
  for (variable_entry* variable = Tag("C")->class_type.supplement->scope->variables; variable; variable = variable->next)
    members.push_back(std::string(variable->header.name) + " access " + std::to_string(variable->header.flags_a & 0x03) +
                      (variable->storage_kind == stk_declared_only ? " declared" : " defined"));
  EXPECT_EQ(members, (Strings{"count access 2 declared", "total access 0 declared"}));
}

TEST_F(CplusplusClasses, OnlyAConstIntegralStaticMemberKeepsAValueInItsClass) {
  EXPECT_EQ(CplusplusUnit("struct L {\n static const unsigned char mask = 0x1ff;\n static int counter = 1;\n"
                          " static const double ratio = 1.5;\n};"),
            (Strings{"2: Warning[Pe069]", "3: Error[Pe1592]", "4: Error[Pe1591]"}));
  variable_entry* mask = Tag("L")->class_type.supplement->scope->variables;
  ASSERT_EQ(mask->init_kind, 1);
  auto* value = static_cast<constant_entry*>(mask->initializer);
  EXPECT_EQ(value->integer.value, 0xffu);  // converted to the member's type
  EXPECT_EQ(mask->next->init_kind, 0);
}

// The member functions of a class, overload sets opened.
std::vector<routine_entry*> MemberFunctions(type_entry* class_type) {
  std::vector<routine_entry*> routines;
  class_symbol_supplement* info = class_type->header.symbol->word2.class_info;
  for (symbol_entry* member = info->pointers.first_symbol; member; member = member->scope_next) {
    if (member->kind == sk_member_function) routines.push_back(member->value.routine);
    if (member->kind == sk_overloaded_function)
      for (symbol_entry* overload = member->value.first_overload; overload; overload = overload->next)
        routines.push_back(overload->value.routine);
  }
  return routines;
}

// The constructors and destructor of a class in name order ("*" marks those the compiler
// declared; a copy constructor shows its source), then its summary flags.
std::string SpecialMembers(type_entry* class_type) {
  class_symbol_supplement* info = class_type->header.symbol->word2.class_info;
  std::string name = class_type->header.name;
  std::vector<std::string> shown_members;
  for (routine_entry* routine : MemberFunctions(class_type)) {
    if (routine->special_kind != rsk_constructor && routine->special_kind != rsk_destructor) continue;
    std::string shown = routine->special_kind == rsk_destructor ? "~" + name : name;
    if (routine->special_kind == rsk_constructor) {
      qualifier_set source = empty_qualifier_set;
      param_type_entry* first = routine->type->routine.supplement->param_types;
      if (is_copy_constructor(routine, class_type, &source, false, false))
        shown += (source.qualifiers & tq_const) ? "(const " + name + "&)" : "(" + name + "&)";
      else
        shown += first ? "(other)" : "()";
    }
    if (routine->flags[3] & routine_compiler_declared) shown += "*";
    shown_members.push_back(shown);
  }
  std::sort(shown_members.begin(), shown_members.end());
  std::string text;
  for (const std::string& shown : shown_members) text += shown + " ";
  uint8_t summary = class_summary(info, 1);
  if (summary & css1_pod) text += "pod ";
  if (summary & css1_aggregate) text += "aggregate ";
  if (summary & css1_trivial_destructor) text += "trivial-destructor ";
  if (class_summary(info, 0) & css0_trivial_copy_constructor) text += "trivial-copy";
  return text;
}

TEST_F(CplusplusClasses, ClassesGetTheConstructorsAndDestructorTheirMembersNeed) {
  struct Case {
    const char* source;
    const char* tag;
    const char* members;
  };
  const Case cases[] = {
      {"struct P { int x; };", "P", "pod aggregate trivial-destructor trivial-copy"},
      {"struct U { U(); U(int); U(const U&); ~U(); };", "U", "U() U(const U&) U(other) ~U "},
      // A member with a default constructor of its own must be constructed; once there is a
      // constructor, copying needs one too.
      {"struct A { A(); }; struct H { A a; int n; };", "H", "H()* H(const H&)* aggregate trivial-destructor trivial-copy"},
      // A member that copies only from a modifiable source passes that on; its class has
      // constructors but no default one, which the containing class must then provide.
      {"struct M { M(M&); }; struct B { M m; };", "B", "B()* B(B&)* aggregate trivial-destructor "},
      {"struct D { ~D(); }; struct E { D d; };", "E", "~E* aggregate trivial-copy"},
      {"struct S { S(int); }; struct R { S s[2]; };", "R", "R()* R(const R&)* aggregate trivial-destructor trivial-copy"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    EXPECT_EQ(CplusplusUnit(c.source), Strings{});
    EXPECT_EQ(SpecialMembers(Tag(c.tag)), c.members);
  }
}

// A const object of a class can still be written where the class, a member's class or a base
// has a mutable member; a pointer or reference member does not count.
TEST_F(CplusplusClasses, AMutableMemberMarksEveryClassThatHoldsIt) {
  const std::string m = "struct M { mutable int count; int id; };";
  struct Case {
    std::string source;
    const char* tag;
    bool marked;
  };
  const Case cases[] = {
      {m, "M", true},
      {"struct P { int x; const int y; };", "P", false},
      {m + "struct H { int n; M m; };", "H", true},
      {m + "struct A { M m[2]; };", "A", true},
      {m + "struct D : public M { int d; };", "D", true},
      {m + "struct U { union { M m; int n; }; };", "U", true},
      {m + "struct R { M* p; M& r; };", "R", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    EXPECT_EQ(CplusplusUnit(c.source), Strings{});
    EXPECT_EQ(bool(Tag(c.tag)->class_type.class_flags[0] & cf1_has_mutable_member), c.marked);
  }
}

TEST_F(CplusplusClasses, DefaultedMembersAreTheCompilersAndDeletedOnesTheUsers) {
  lexical_settings.cpp0x = true;
  // Defaulted members keep the class plain; constructors that would do nothing need no call.
  EXPECT_EQ(CplusplusUnit("struct D { D() = default; D(const D&) = default; ~D() = default; int n; };"), Strings{});
  EXPECT_EQ(SpecialMembers(Tag("D")), "D() D(const D&) ~D pod aggregate trivial-copy");
  for (routine_entry* routine : MemberFunctions(Tag("D"))) {
    if (routine->special_kind == rsk_operator) continue;  // the implicit copy assignment
    SCOPED_TRACE(routine->special_kind);
    EXPECT_TRUE(routine->member_flags & rmf_defaulted);
    EXPECT_EQ(bool(routine->flags[3] & routine_trivial), routine->special_kind == rsk_constructor);
  }
  // A deleted copy constructor is the user's: the class is copied by it, so not bit-wise.
  EXPECT_EQ(CplusplusUnit("struct X { X(const X&) = delete; int n; };"), Strings{});
  EXPECT_EQ(SpecialMembers(Tag("X")), "X(const X&) trivial-destructor ");
  lexical_settings.cpp0x = false;
}

TEST_F(CplusplusClasses, ConstructorAndDestructorDeclarationsAreChecked) {
  EXPECT_EQ(CplusplusUnit("struct B {\n static B();\n int ~B();\n};"),
            (Strings{"2: Error[Pe378]", "3: Error[Pe964]"}));
  // A class with a constructor gets a copy constructor.
  EXPECT_EQ(SpecialMembers(Tag("B")), "B() B(const B&)* ~B trivial-copy");
}

TEST_F(CplusplusClasses, OnlyConstructorsMayBeExplicitAndTheyAreMarked) {
  EXPECT_EQ(CplusplusUnit("struct E {\n explicit E(int);\n E(char);\n explicit int x;\n explicit void f();\n};"),
            (Strings{"4: Error[Pe771]", "5: Error[Pe771]"}));
  std::vector<std::string> explicit_ones;
  for (routine_entry* routine : MemberFunctions(Tag("E")))
    if (routine->member_flags & rmf_explicit)
      explicit_ones.push_back(routine->type->routine.supplement->param_types->type->kind == tk_integer
                                  ? std::to_string(routine->type->routine.supplement->param_types->type->integer.int_kind)
                                  : "other");
  EXPECT_EQ(explicit_ones, Strings{std::to_string(ik_int)});
}

TEST_F(CplusplusClasses, WhatTheCompilerDeclaresIsPublicWhateverAccessTheBodyEndsWith) {
  EXPECT_EQ(CplusplusUnit("struct A { A(); }; class C { A a; };"), Strings{});
  std::vector<routine_entry*> implicit = MemberFunctions(Tag("C"));
  EXPECT_EQ(implicit.size(), 3u);  // default and copy constructors, copy assignment
  for (routine_entry* routine : implicit) EXPECT_EQ(routine->header.flags_a & 0x03, 0) << routine->header.name;
}

// The base class records of a class as "name(direct|ambiguous) via path, ..." in list order.
std::string Bases(type_entry* class_type) {
  std::string text;
  for (base_class_entry* record = class_type->class_type.supplement->base_classes; record; record = record->next) {
    text += record->base_class_type->header.name;
    if (record->base_flags & bcf_direct) text += " direct";
    if (record->base_flags & bcf_ambiguous) text += " ambiguous";
    for (derivation* way = record->derivations; way; way = way->next) {
      text += " [";
      for (derivation_path_node* node = way->path; node; node = node->next)
        text += std::string(node->base->base_class_type->header.name) + (node->next ? ">" : "");
      text += " access " + std::to_string(way->access) + "]";
    }
    text += "; ";
  }
  return text;
}

TEST_F(CplusplusClasses, BaseClausesRecordEveryBaseWithTheDerivationsThatReachIt) {
  EXPECT_EQ(CplusplusUnit("struct Base { int a; };\n"
                          "struct Derived : public Base { int b; };\n"
                          "class Other : protected Base { int c; };\n"
                          "struct More : Derived, private Other { };\n"),
            Strings{"4: Remark[Pe261]"});  // Derived is public as More is a struct
  EXPECT_EQ(Bases(Tag("Derived")), "Base direct [Base access 0]; ");
  EXPECT_EQ(Bases(Tag("More")),
            "Derived direct [Derived access 0]; Base ambiguous [Derived>Base access 0] [Other>Base access 2]; "
            "Other direct [Other access 2]; ");
  // A class with a base is neither an aggregate nor plain old data.
  EXPECT_EQ(class_summary(Info("Derived"), 1) & (css1_aggregate | css1_pod), 0);
}

TEST_F(CplusplusClasses, ADerivedClassGetsTheConstructorsItsBaseNeeds) {
  EXPECT_EQ(CplusplusUnit("struct M { M(M&); }; struct D : public M { };\n"
                          "struct A { A(); ~A(); }; struct E : public A { };"),
            Strings{});
  EXPECT_EQ(SpecialMembers(Tag("D")), "D()* D(D&)* trivial-destructor ");
  EXPECT_EQ(SpecialMembers(Tag("E")), "E()* E(const E&)* ~E* trivial-copy");
}

TEST_F(CplusplusClasses, BaseSpecifiersThatNameNoUsableClassAreDropped) {
  EXPECT_EQ(CplusplusUnit("struct Base { int a; };\n"
                          "union U : public Base { int x; };\n"
                          "struct Twice : public Base, public Base { };\n"
                          "struct Missing : public Nothing { };\n"
                          "struct Inc;\n"
                          "struct FromInc : public Inc { };\n"
                          "struct Plain : public public Base { };\n"),
            (Strings{"2: Error[Pe241]", "3: Error[Pe263]", "4: Error[Pe262]", "6: Error[Pe070]", "7: Error[Pe242]"}));
  EXPECT_EQ(Bases(Tag("Twice")), "Base direct [Base access 0]; ");
  EXPECT_EQ(Bases(Tag("U")), "");
  EXPECT_EQ(Bases(Tag("FromInc")), "");
}

// Each body the class code hands over, as "member in class (complete or not)", seen from the
// scope and the tokens it is parsed in: the reactivated class scope, at the body's "{".
Strings& parsed_bodies() {
  static Strings bodies;
  return bodies;
}

class DeferredMemberBodies : public CplusplusClasses {
protected:
  DeferredMemberBodies() {
    parsed_bodies().clear();
    saved_ = declaration_services;
    declaration_services.function_body = [](routine_entry* routine, func_info*, uint32_t) {
      const scope_stack_entry& top = scope_stack[scope_depth];
      std::string seen = routine->header.symbol->identifier->spelling;
      if (top.kind == sk_class_reactivation) {
        seen += std::string(" in ") + top.assoc_type->header.name;
        seen += (top.assoc_type->type_flags & tf_incomplete) ? " (incomplete)" : " (complete)";
      }
      if (curr_token.code != tok_lbrace) seen += " not at its body";
      parsed_bodies().push_back(seen);
    };
  }
  ~DeferredMemberBodies() override { declaration_services = saved_; }

private:
  declaration_service_table saved_;
};

TEST_F(DeferredMemberBodies, BodiesWaitForTheOutermostClassAndInnerClassesComeFirst) {
  EXPECT_EQ(CplusplusUnit("struct Outer {\n int a() { return b(); }\n"
                          " struct Inner { int c() { return 0; } };\n"
                          " int b() { return 1; };\n};\n"
                          "int after;"),
            Strings{});
  EXPECT_EQ(parsed_bodies(), (Strings{"c in Inner (complete)", "a in Outer (complete)", "b in Outer (complete)"}));
  int defined = 0;
  for (symbol_entry* member = Info("Outer")->pointers.first_symbol; member; member = member->scope_next) {
    if (member->kind != sk_member_function || member->value.routine->special_kind != rsk_ordinary) continue;
    EXPECT_TRUE(routine_has_definition(member->value.routine));
    ++defined;
  }
  EXPECT_EQ(defined, 2);
}

TEST_F(DeferredMemberBodies, ARedeclarationsBodyIsReadPastAndTheDeclarationGoesOn) {
  EXPECT_EQ(CplusplusUnit("struct S {\n void f() { }\n void f() { return; }\n int g(), h() { }\n} s;\n"
                          "int after;"),
            (Strings{"3: Error[Pe403]", "4: Error[Pe065]"}));
  EXPECT_EQ(parsed_bodies(), (Strings{"f in S (complete)", "h in S (complete)"}));
}

}  // namespace
