// Braced lists for C++ aggregates whose parts need construction: an element of a class with
// constructors takes its value through a constructor, and once a left-out member or element
// needs its class's default constructor, the rest of the level is built at run time (default
// constructions, zero for plain old data) instead of zero-filled.
#include "tests/compiler_core/parser/tqf/decl_inits/CplusplusObjectFixture.h"

#include <gtest/gtest.h>

namespace {

class AggregateConstructionOf : public CplusplusObjectFixture {
protected:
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
};

TEST_F(AggregateConstructionOf, PartsNeedingConstructionAreBuiltAtRunTime) {
  struct Case {
    const char* source;
    const char* elements;
  };
  const char* classes = "struct G { G(int); G(); };\n"
                        "struct D { D(int); ~D(); };\n"
                        "struct P { G a; int b; G c; };\n";
  const Case cases[] = {
      {"G v[2] = { G(1), 2 };", "{copy ctor}"},
      {"G v[4] = { 1 };", "{ctor 3*ctor}"},
      {"G v[2][2] = { { 1 } };", "{{ctor ctor} 2*ctor}"},
      {"P v = { G(1), 2 };", "{copy 2 ctor}"},
      {"P v = { };", "{ctor zero ctor}"},
      // The array is destroyed by its elements' destructor, not element by element.
      {"D v[2] = { 1, 2 };", "{ctor ctor} ~"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    EXPECT_EQ(CplusplusUnit(std::string(classes) + c.source), Strings{});
    EXPECT_EQ(ElementsOf("v"), c.elements);
  }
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
