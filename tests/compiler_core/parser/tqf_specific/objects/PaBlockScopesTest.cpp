// The blocks of local entities and local types: one block each, types found through their
// typedef target, a named typedef through its typedef symbol.
#include "compiler_core/parser/tqf_specific/objects/PaBlockScopes.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbol.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"
#include "tests/compiler_core/parser/tqf_specific/objects/ObjectsFixture.h"
#include "tests/support/ConsoleStop.h"

#include <gtest/gtest.h>

namespace {

class BlockScopes : public ObjectsFixture {
protected:
  BlockScopes() { PaBlockScopes::Reset(); }
  ~BlockScopes() override { PaBlockScopes::Reset(); }

  // The registry only holds blocks: any distinct addresses stand for them here.
  DiBlock* outer = reinterpret_cast<DiBlock*>(&blockStorage[0]);
  DiBlock* inner = reinterpret_cast<DiBlock*>(&blockStorage[1]);

private:
  long blockStorage[2] = {};
};

TEST_F(BlockScopes, ALocalTypeIsFoundThroughItsQualifiedForms) {
  type_entry* local = structure_of(tk_struct, 2, 1, {cached_integer_type(ik_char), cached_integer_type(ik_char)});
  EXPECT_FALSE(PaBlockScopes::Has(of(local)));
  EXPECT_EQ(PaBlockScopes::Set(of(local), inner), nullptr);
  EXPECT_EQ(PaBlockScopes::Get(of(local)), inner);
  // An unnamed qualified form has the structure as its typedef target.
  EXPECT_EQ(PaBlockScopes::Get(of(typedef_of(local, nullptr, tq_const))), inner);
  const std::string twice = StopReport([&] { PaBlockScopes::Set(of(local), outer); });
  EXPECT_NE(twice.find("PaBlockScopes - Setting scope more than once"), std::string::npos) << twice;
}

TEST_F(BlockScopes, ANamedTypedefAnswersItsSymbolsBlock) {
  type_entry* named = typedef_of(cached_integer_type(ik_int), "T", 0);
  PaType* alias = of(typedef_of(named, "U", 0));
  EXPECT_EQ(PaBlockScopes::Get(alias), nullptr);
  PaBlockScopes::SetScope(of(named)->TypedefSymbol(), outer);
  EXPECT_EQ(PaBlockScopes::Get(alias), outer);
  EXPECT_EQ(PaBlockScopes::ScopeOf(of(named)->TypedefSymbol()), outer);
}

}  // namespace
