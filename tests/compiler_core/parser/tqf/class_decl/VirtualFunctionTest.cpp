// Virtual functions read as whole C++ translation units: which member functions are virtual,
// the table slots they take (an overrider through the primary base takes its base function's
// slot, a destructor takes two), the final overriders the base records name, the table
// pointer in the layout, and which classes are abstract.
#include "tests/compiler_core/parser/tqf/class_decl/CplusplusClassFixture.h"

#include "compiler_core/parser/tqf/class_decl/virtual_functions.h"
#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/types/class_derivation.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class VirtualFunctions : public CplusplusClassFixture {
protected:
  static std::string NameOf(const routine_entry* routine) { return routine->header.name ? routine->header.name : "?"; }

  // The virtual functions a class declares as "name@slot" ("=0" for pure ones), in declaration
  // order, then the class's last slot.
  static std::string Slots(const char* tag) {
    type_entry* class_type = Tag(tag);
    std::string text;
    for (routine_entry* routine = class_type->class_type.supplement->scope->routines; routine; routine = routine->next) {
      if (!(routine->member_flags & rmf_virtual)) continue;
      text += NameOf(routine) + "@" + std::to_string(routine->virtual_index);
      if (routine->member_flags & rmf_pure) text += "=0";
      text += " ";
    }
    return text + "last " + std::to_string(class_type->class_type.supplement->virtual_function_count);
  }

  // The override lists of the class's base records: "Base: f->Class::f, ...; ".
  static std::string Overrides(const char* tag) {
    std::string text;
    for (base_class_entry* record = Tag(tag)->class_type.supplement->base_classes; record; record = record->next) {
      text += std::string(record->base_class_type->header.name) + ":";
      for (override_entry* entry = record->overrides; entry; entry = entry->next) {
        auto* owner = static_cast<type_entry*>(entry->overrider->header.symbol->parent);
        text += " " + NameOf(entry->base_function) + "->" + owner->header.name + "::" + NameOf(entry->overrider);
      }
      text += "; ";
    }
    return text;
  }
};

TEST_F(VirtualFunctions, OverridersThroughThePrimaryBaseShareTheirSlotsAndNewOnesFollow) {
  EXPECT_EQ(CplusplusUnit("struct A { virtual void f(); virtual ~A(); virtual int g(char); void plain(); };\n"
                          "struct B : public A { int g(char); void f(int); virtual void h(); };\n"
                          "struct C : public B { void f(); virtual int g(char) const; };"),
            (Strings{"2: Warning[Pe997]", "3: Warning[Pe997]"}));  // B::f(int) hides A::f(), C::g B::g
  EXPECT_EQ(Slots("A"), "f@0 ~A@1 g@3 last 3");
  // B's implicit destructor overrides A's; g overrides without saying "virtual".
  EXPECT_EQ(Slots("B"), "g@3 h@4 ~B@1 last 4");
  // C::g is const: a new virtual function, not an overrider.
  EXPECT_EQ(Slots("C"), "f@0 g@5 ~C@1 last 5");
  EXPECT_EQ(Overrides("B"), "A: g->B::g ~A->B::~B; ");
  // C's record for A names the final overriders: C::f, B::g (inherited), C's destructor.
  EXPECT_EQ(Overrides("C"), "B: ~B->C::~C; A: g->B::g ~A->C::~C f->C::f; ");
  EXPECT_TRUE(type_is_polymorphic_class(Tag("C")));
}

TEST_F(VirtualFunctions, ThePrimaryBaseIsTheFirstPolymorphicOneAndCarriesTheTablePointer) {
  EXPECT_EQ(CplusplusUnit("struct Plain { char c; };\n"
                          "struct Poly { virtual void f(); char d; };\n"
                          "struct Own : public Plain { virtual void g(); };\n"
                          "struct Shared : public Plain, public Poly { virtual void g(); void f(); };"),
            Strings{});
  // The test target's pointers in the default memory take two bytes.
  EXPECT_EQ(Layout(Tag("Poly")), "3: d@2");
  EXPECT_EQ(Tag("Poly")->class_type.supplement->vptr_offset, 0u);
  type_entry* own = Tag("Own");
  EXPECT_EQ(own->class_type.supplement->primary_base, nullptr);
  EXPECT_EQ(own->size, 3u);
  EXPECT_EQ(own->class_type.supplement->base_classes->offset, 2u);  // Plain follows the pointer
  type_entry* shared = Tag("Shared");
  base_class_entry* primary = shared->class_type.supplement->primary_base;
  ASSERT_NE(primary, nullptr);
  EXPECT_EQ(primary->base_class_type, Tag("Poly"));
  // The primary base goes first whatever the order of the base clause.
  EXPECT_EQ(primary->offset, 0u);
  EXPECT_EQ(shared->class_type.supplement->base_classes->offset, 3u);
  EXPECT_EQ(Slots("Shared"), "g@1 f@0 last 1");
}

TEST_F(VirtualFunctions, AClassIsAbstractWhileAPureFunctionHasNoOverrider) {
  EXPECT_EQ(CplusplusUnit("struct Shape { virtual int area() = 0; virtual int sides() = 0; };\n"
                          "struct Half : public Shape { int area(); };\n"
                          "struct Square : public Half { int sides(); };\n"
                          "struct Again : public Square { virtual int area() = 0; };"),
            Strings{});
  EXPECT_TRUE(type_is_abstract_class(Tag("Shape")));
  EXPECT_TRUE(type_is_abstract_class(Tag("Half")));
  EXPECT_FALSE(type_is_abstract_class(Tag("Square")));
  EXPECT_TRUE(type_is_abstract_class(Tag("Again")));
  EXPECT_EQ(Slots("Shape"), "area@0=0 sides@1=0 last 1");
  EXPECT_EQ(Slots("Again"), "area@0=0 last 1");
}

TEST_F(VirtualFunctions, SpecifiersAndOverridesThatCannotBeAreReported) {
  struct Case {
    const char* source;
    Strings messages;
  };
  const Case cases[] = {
      {"struct S { static virtual void f(); };", {"1: Error[Pe314]"}},
      {"struct S { virtual S(); };", {"1: Error[Pe377]"}},
      {"union U { virtual void f(); };", {"1: Error[Pe377]"}},
      {"struct S { void f() = 0; };", {"1: Error[Pe319]"}},
      {"struct S { virtual void f() = 1; };", {"1: Error[Pe320]"}},
      // Neither identical nor covariant: a different type, a class that is no base.
      {"struct B { virtual int f(); }; struct D : public B { char f(); };", {"1: Error[Pe317]"}},
      {"struct X {}; struct Y {}; struct B { virtual X* f(); }; struct D : public B { Y* f(); };", {"1: Error[Pe317]"}},
      // Covariant through a public base, not through a private one.
      {"struct X {}; struct Y : public X {}; struct B { virtual X* f(); }; struct D : public B { Y* f(); };", {}},
      {"struct X {}; struct Y : private X {}; struct B { virtual X& f(); }; struct D : public B { Y& f(); };",
       {"1: Error[Pe317]"}},
      {"struct B { virtual void f(); }; struct D : public B { static void f(); };",
       {"1: Error[Pe314]", "1: Warning[Pe997]"}},
      // Overriding one of two overloads hides the other.
      {"struct B { virtual void f(int); virtual void f(char); };\nstruct D : public B { void f(int); };",
       {"2: Warning[Pe611]"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    EXPECT_EQ(CplusplusUnit(c.source), c.messages);
  }
}

TEST_F(VirtualFunctions, TheSlotCounterStartsAgainWhenItRunsOut) {
  EXPECT_EQ(CplusplusUnit("struct W { virtual void f(); };"), Strings{});
  type_entry* full = Tag("W");
  full->class_type.supplement->virtual_function_count = int16_t(65532);
  EXPECT_EQ(uint16_t(next_table_slot(full)), 65533);
  EXPECT_EQ(uint16_t(next_table_slot(full)), 65534);
  EXPECT_EQ(Reported(), Strings{});
  // 65535 is no slot: the class hears of it once, and the count goes on from 0.
  EXPECT_EQ(next_table_slot(full), 0);
  EXPECT_EQ(Reported(), Strings{"1: Error[Pe316]"});
  EXPECT_EQ(next_table_slot(full), 1);
  EXPECT_EQ(Reported(), Strings{});
}

}  // namespace
