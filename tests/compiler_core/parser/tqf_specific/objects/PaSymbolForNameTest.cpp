// The symbol the target's setup asks for by name, found in a unit the front end has read: a
// variable, a routine or a type of the file scope, nothing for a name never declared.
#include "compiler_core/parser/tqf_specific/objects/PaDataSymbolQueries.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbolTQF.h"
#include "tests/compiler_core/parser/tqf/class_decl/ClassFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class SymbolForNameInUnit : public ClassFixture {};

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

}  // namespace
