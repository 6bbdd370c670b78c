// Declaration scopes: where a symbol is recorded, copies of a family below another scope,
// and the hand-over of scopes to a function's variables.
#include "compiler_core/optimizer/scopes/GoScope.h"

#include "compiler_core/optimizer/ir/GoFunction.h"
#include "compiler_core/optimizer/ir/GoVarTab.h"
#include "tests/compiler_core/parser/tqf_specific/debug/NamedSymbol.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<GoScope*> Family(const GoScope& scope) { return {scope.Begin(), scope.End()}; }

class Scopes : public testing::Test {
protected:
  // The scope the variable of `symbol` gets in a fresh table.
  static GoScope* ScopeAfterHandOver(GoScope& root, PaSymbol& symbol) {
    GoVarTab table;
    GoVar::Common* variable = table.CreateVariable(&symbol);
    root.AssignToVariables(table);
    return variable->Scope();
  }
};

TEST_F(Scopes, ASymbolKeepsTheFirstScopeRecorded) {
  std::unique_ptr<GoScope> root = GoScope::NewRoot();
  GoScope* inner = root->NewChild();
  NamedVariableSymbol x("x", true);
  inner->AddSymbol(&x);
  root->AddSymbol(&x);
  EXPECT_EQ(ScopeAfterHandOver(*root, x), inner);
}

TEST_F(Scopes, CopyTreeRecreatesTheFamilyBelowThisScope) {
  std::unique_ptr<GoScope> lone = GoScope::NewRoot();
  std::unique_ptr<GoScope> target = GoScope::NewRoot();
  std::unique_ptr<GoScopeMap> map = target->CopyTree(lone.get());
  ASSERT_EQ(map->size(), 2u);
  EXPECT_EQ(map->at(lone.get())->Parent(), target.get());
  EXPECT_EQ(map->at(nullptr), nullptr);
  EXPECT_EQ(Family(*lone).size(), 1u);

  std::unique_ptr<GoScope> source = GoScope::NewRoot();
  GoScope* a = source->NewChild();
  GoScope* b = a->NewChild();
  GoScope* c = source->NewChild();
  map = target->CopyTree(source.get());
  ASSERT_EQ(map->size(), 5u);
  EXPECT_EQ(map->at(b)->Parent(), map->at(a));
  EXPECT_EQ(map->at(a)->Parent(), map->at(source.get()));
  EXPECT_EQ(map->at(c)->Parent(), map->at(source.get()));
  EXPECT_EQ(Family(*source).size(), 4u);
  EXPECT_EQ(Family(*target).size(), 6u);
}

TEST_F(Scopes, HandOverReachesAutomaticVariablesAndEmptiesTheMap) {
  std::unique_ptr<GoScope> root = GoScope::NewRoot();
  NamedVariableSymbol automatic("a", true), stat("s", false), undeclared("u", true);
  root->AddSymbol(&automatic);
  root->AddSymbol(&stat);
  GoVarTab table;
  GoVar::Common* automaticVariable = table.CreateVariable(&automatic);
  GoVar::Common* staticVariable = table.CreateVariable(&stat);
  GoVar::Common* undeclaredVariable = table.CreateVariable(&undeclared);
  GoVar::Common* temporary = table.NewTemporary(nullptr);
  root->AssignToVariables(table);
  EXPECT_EQ(automaticVariable->Scope(), root.get());
  EXPECT_EQ(staticVariable->Scope(), nullptr);
  EXPECT_EQ(undeclaredVariable->Scope(), nullptr);
  EXPECT_EQ(temporary->Scope(), nullptr);
  // The map was emptied: a second hand-over finds nothing, and a variable that already has a
  // scope loses it when told none.
  root->AssignToVariables(table);
  EXPECT_EQ(automaticVariable->Scope(), nullptr);
}

}  // namespace
