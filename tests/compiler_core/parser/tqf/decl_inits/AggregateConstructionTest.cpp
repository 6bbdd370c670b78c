// Braced lists for C++ aggregates whose parts need construction: an element of a class with
// constructors takes its value through a constructor, and once a left-out member or element
// needs its class's default constructor, the rest of the level is built at run time (default
// constructions, zero for plain old data) instead of zero-filled. Elements copied from class
// objects that are not constants, against C's rule for them.
#include "tests/compiler_core/parser/tqf/decl_inits/CplusplusObjectFixture.h"

#include "compiler_core/parser/tqf/types/type_identity.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace {

// A declaration of "v" and the parts its initialization builds at run time.
struct ElementsCase {
  const char* source;
  const char* elements;
};

class AggregateConstructionOf : public CplusplusObjectFixture {
protected:
  // Whether a value initializes a whole structure element asks for type compatibility; a
  // reference at namespace scope binds to an address constant; a local aggregate's constant
  // part is checked as a static object. The base fixtures' own answers (the folding fixture's
  // type identity) come back afterwards.
  AggregateConstructionOf()
      : saved_identical_(fe_unit_hooks.identical_types),
        saved_compatible_(fe_unit_hooks.compatible_types),
        saved_static_address_(fe_adapter_hooks.check_static_address),
        saved_static_object_(operand_adapter_hooks.check_static_object) {
    install_type_identity_answers();
    fe_adapter_hooks.check_static_address = [](constant_entry*, bool) { return false; };
    operand_adapter_hooks.check_static_object = [](constant_entry*, int) {};
  }
  ~AggregateConstructionOf() override {
    fe_unit_hooks.identical_types = saved_identical_;
    fe_unit_hooks.compatible_types = saved_compatible_;
    fe_adapter_hooks.check_static_address = saved_static_address_;
    operand_adapter_hooks.check_static_object = saved_static_object_;
  }

  decltype(fe_unit_hooks.identical_types) saved_identical_;
  decltype(fe_unit_hooks.compatible_types) saved_compatible_;
  decltype(fe_adapter_hooks.check_static_address) saved_static_address_;
  decltype(operand_adapter_hooks.check_static_object) saved_static_object_;

  // A part built at run time: "ctor" or "copy" for one a constructor builds or a value copied
  // into, "zero" for plain old data.
  static std::string Part(dynamic_init* record) { return record->kind == dik_zero ? "zero" : Describe(record); }

  static std::string ElementsOf(const char* name) {
    variable_entry* variable = VariableOf(name);
    if (!variable || variable->init_kind != 2) return "no dynamic initialization";
    auto record = static_cast<dynamic_init*>(variable->initializer);
    std::string destructor = record->routine ? " ~" : "";
    if (record->kind != dik_nonconstant_aggregate) return "kind " + std::to_string(record->kind) + destructor;
    return ConstantElements(record->constant, Part) + destructor;
  }

  void ExpectElements(const char* classes, std::initializer_list<ElementsCase> cases) {
    for (const ElementsCase& c : cases) {
      SCOPED_TRACE(c.source);
      EXPECT_EQ(CplusplusUnit(std::string(classes) + c.source), Strings{});
      EXPECT_EQ(ElementsOf("v"), c.elements);
    }
  }
};

TEST_F(AggregateConstructionOf, PartsNeedingConstructionAreBuiltAtRunTime) {
  const char* classes = "struct G { G(int); G(); };\n"
                        "struct D { D(int); ~D(); };\n"
                        "struct P { G a; int b; G c; };\n";
  ExpectElements(classes, {
      {"G v[2] = { G(1), 2 };", "{copy ctor}"},
      {"G v[4] = { 1 };", "{ctor 3*ctor}"},
      {"G v[2][2] = { { 1 } };", "{{ctor ctor} 2*ctor}"},
      {"P v = { G(1), 2 };", "{copy 2 ctor}"},
      {"P v = { };", "{ctor zero ctor}"},
      // The array is destroyed by its elements' destructor, not element by element.
      {"D v[2] = { 1, 2 };", "{ctor ctor} ~"},
  });
}

// C++ takes elements that are not constants in any aggregate: a class object's copy is made
// at run time (at namespace scope, as dynamic initialization), and an object of a derived class
// initializes an element of its base whole instead of the element's first member.
TEST_F(AggregateConstructionOf, ClassObjectsThatAreNotConstantsAreCopiedAtRunTime) {
  const char* classes = "struct P { int v; };\n"
                        "struct Q { P p; int n; };\n"
                        "struct W : public P { int w; };\n"
                        "P b, c; W w; P make();\n";
  ExpectElements(classes, {
      {"P v[2] = { b, c };", "{copy copy}"},
      {"Q v = { b, 3 };", "{copy 3}"},
      // Brace elision: a whole structure for the first member of an element.
      {"Q v[2] = { { c }, b, 4 };", "{{copy} {copy 4}}"},
      {"P v[2] = { w, { 5 } };", "{copy {5}}"},
      {"const P& r = c;\nP v[2] = { make(), r };", "{copy copy}"},
      {"P v[2] = { 1, b };", "{{1} copy}"},
  });
  const char* automatic = "int f() { const P& r = c; P v[] = { b, r, make(), w }; return v[0].v; }";
  EXPECT_EQ(CplusplusUnit(std::string(classes) + automatic), Strings{});
}

// C keeps its rule: a static aggregate's elements, and before C99 an automatic one's, are
// constants.
TEST_F(AggregateConstructionOf, CAsksForConstantElementsInStaticAndC89Aggregates) {
  const std::string classes = "struct P { int v; };\nstruct P b;\n";
  EXPECT_EQ(Unit(classes + "struct P v[1] = { b };"), Strings{"3: Error[Pe028]"});
  EXPECT_EQ(Unit(classes + "int f(void) { static struct P v[1] = { b }; return v[0].v; }", ld_ansi_c, true),
            Strings{"3: Error[Pe028]"});
  EXPECT_EQ(Unit(classes + "int f(void) { struct P v[1] = { b }; return v[0].v; }"), Strings{"3: Error[Pe028]"});
  EXPECT_EQ(Unit(classes + "int f(void) { struct P v[1] = { b }; return v[0].v; }", ld_ansi_c, true), Strings{});
  // Brace elision: a whole structure for the first member of an element.
  const char* elided = "struct Q { struct P p; int n; };\n"
                       "int f(void) { struct Q v[2] = { { b }, b, 4 }; return v[1].n; }";
  EXPECT_EQ(Unit(classes + elided, ld_ansi_c, true), Strings{});
}

TEST_F(AggregateConstructionOf, WithExceptionsEachElementRegistersItsDestructor) {
  type_language.exceptions_enabled = true;
  EXPECT_EQ(CplusplusUnit("struct D { D(int); D(); ~D(); };\nD v[3] = { 1 };"), Strings{});
  EXPECT_EQ(ElementsOf("v"), "{ctor ~ 2*ctor ~} ~");
}

TEST_F(AggregateConstructionOf, AValueNoConstructorTakesOrAMissingDefaultConstructorIsReported) {
  EXPECT_EQ(CplusplusUnit("struct O { O(int); };\nstruct Q { int q; };\nQ q;\nO v[2] = { q, 1 };"),
            Strings{"4: Error[Pe144]"});
  EXPECT_EQ(CplusplusUnit("struct O { O(int); };\nO v[2] = { 1 };"), Strings{"2: Error[Pe291]"});
}

}  // namespace
