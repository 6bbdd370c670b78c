// Symbols of a unit the front end has read: the one the target's setup asks for by name (a
// variable, a routine or a type of the file scope, nothing for a name never declared), and
// what such a variable answers.
#include "compiler_core/parser/tqf_specific/constant_pool/PaConstantPool.h"
#include "compiler_core/parser/tqf_specific/objects/PaDataSymbolQueries.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbolTQF.h"
#include "tests/compiler_core/parser/tqf/class_decl/CplusplusClassFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Initializers take their constants from the adapter's pool.
class SymbolForNameInUnit : public CplusplusClassFixture {
protected:
  SymbolForNameInUnit() {
    fe_adapter_hooks.new_pooled_constant = PaNewPooledConstant;
    fe_adapter_hooks.release_pooled_constant = PaReleasePooledConstant;
    fe_adapter_hooks.pooled_constants_in_use = PaPooledConstantsInUse;
  }
};

TEST_F(SymbolForNameInUnit, FindsTheEntitiesOfTheFileScope) {
  EXPECT_EQ(Unit("int counter; void tick(void); struct S { int m; }; typedef int word;"), std::vector<std::string>{});
  PaSymbol* counter = SymbolForName("counter");
  ASSERT_NE(counter, nullptr);
  EXPECT_NE(AsVariableSymbolTQF(counter), nullptr);
  EXPECT_EQ(counter->Name(), "counter");
  PaSymbol* tick = SymbolForName("tick");
  ASSERT_NE(tick, nullptr);
  EXPECT_NE(AsFunctionSymbolTQF(tick), nullptr);
  PaSymbol* word = SymbolForName("word");
  ASSERT_NE(word, nullptr);
  EXPECT_NE(word->AsTypedefSymbol(), nullptr);
  EXPECT_EQ(SymbolForName("never_declared"), nullptr);
  // A member is no entity of the file scope.
  EXPECT_EQ(SymbolForName("m"), nullptr);
}

// A read-only object of a structure is constant, also when a typedef names the structure.
TEST_F(SymbolForNameInUnit, ConstStructureObjectsOfAUnitAreConstant) {
  EXPECT_EQ(Unit("typedef struct { int a; } T; struct S { int b; }; const T t = {1}; const struct S s = {2};"
                 " struct S plain;"),
            std::vector<std::string>{});
  EXPECT_TRUE(SymbolForName("t")->AsVariableSymbol()->IsConstantObject());
  EXPECT_TRUE(SymbolForName("s")->AsVariableSymbol()->IsConstantObject());
  EXPECT_FALSE(SymbolForName("plain")->AsVariableSymbol()->IsConstantObject());
}

// In C++ an object built by a constructor, or one with a mutable member, can change.
TEST_F(SymbolForNameInUnit, ConstClassObjectsThatCanChangeAreNotConstant) {
  EXPECT_EQ(CplusplusUnit("struct K { K(); int v; }; struct M { mutable int n; }; struct P { int q; };"
                          " extern const K k; const M m = {1}; const P p = {2}; const P ps[2] = {{3}, {4}};"),
            std::vector<std::string>{});
  EXPECT_FALSE(SymbolForName("k")->AsVariableSymbol()->IsConstantObject());
  EXPECT_FALSE(SymbolForName("m")->AsVariableSymbol()->IsConstantObject());
  EXPECT_TRUE(SymbolForName("p")->AsVariableSymbol()->IsConstantObject());
  EXPECT_TRUE(SymbolForName("ps")->AsVariableSymbol()->IsConstantObject());
}

// Only a definition that writes "static" sets the object kind; a plain object is user data of
// this unit that no class member can change behind a const.
TEST_F(SymbolForNameInUnit, ObjectKindAndPlainObjectsOfCVariables) {
  EXPECT_EQ(Unit("struct S { int a; long b; }; struct S global; static struct S own; extern struct S elsewhere;"
                 " extern struct S given = {1, 2}; static int counter;"),
            std::vector<std::string>{});
  struct Case {
    const char* name;
    bool kindSet;
    bool plain;
  } cases[] = {
      {"global", false, true},
      {"own", true, true},
      {"elsewhere", false, false},
      {"given", false, true},
      {"counter", true, true},
  };
  for (const Case& c : cases) {
    PaVariableSymbol* variable = SymbolForName(c.name)->AsVariableSymbol();
    EXPECT_EQ(variable->ObjectKindSet(), c.kindSet) << c.name;
    EXPECT_EQ(variable->IsPlainObject(), c.plain) << c.name;
  }
}

TEST_F(SymbolForNameInUnit, AClassWithAMutableMemberMakesNoPlainObject) {
  EXPECT_EQ(CplusplusUnit("struct M { mutable int n; }; struct P { int q; }; struct W { M inner; };"
                          " static M m; static P p; static W w; static M ms[2];"),
            std::vector<std::string>{});
  for (const char* name : {"m", "p", "w", "ms"}) EXPECT_TRUE(SymbolForName(name)->AsDataSymbol()->ObjectKindSet()) << name;
  EXPECT_FALSE(SymbolForName("m")->AsVariableSymbol()->IsPlainObject());
  EXPECT_TRUE(SymbolForName("p")->AsVariableSymbol()->IsPlainObject());
  EXPECT_FALSE(SymbolForName("w")->AsVariableSymbol()->IsPlainObject());
  EXPECT_FALSE(SymbolForName("ms")->AsVariableSymbol()->IsPlainObject());
}

}  // namespace
