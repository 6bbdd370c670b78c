// The name handler's indices of front-end symbols, as the KOBIN records refer to them: a
// symbol of external linkage at the top level, one of internal linkage under "<internal>", a
// key name under its symbol, linkage names at the top level with flat names, and the stop of
// a key without a symbol.
#include "compiler_core/output/dwarf/types/OgTypeHandler.h"
#include "compiler_core/output/generator/OgNameHandler.h"
#include "compiler_core/output/kobin/OgKobinTypes.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/scope_stk/scope_wrapup.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbolTQF.h"
#include "tests/compiler_core/output/dwarf/types/FrontEndTypesFixture.h"
#include "tests/support/ConsoleStop.h"

#include <gtest/gtest.h>

namespace {

class NameHandlerSymbols : public FrontEndTypes {
protected:
  static PaSymbol& Variable(const char* name, uint8_t storage) {
    variable_entry* variable = alloc_variable(storage);
    variable->header.name = name;
    variable->type = cached_integer_type(ik_int);
    return *VariableSymbolFor(variable);
  }

  OgTypeHandler types{8};
  OgKobinTypeNames typeNames{types};
};

TEST_F(NameHandlerSymbols, LinkageDecidesTheScopeOfAName) {
  OgNameHandler names(&typeNames);
  PaSymbol& shared = Variable("shared", stk_external);
  PaSymbol& own = Variable("own", stk_static);
  ASSERT_TRUE(shared.HasExternalLinkage());
  ASSERT_FALSE(own.HasExternalLinkage());

  EXPECT_EQ(names.SymbolIndex(&shared, ""), 0u);
  EXPECT_EQ(names.SymbolIndex(&own, ""), 2u);
  EXPECT_EQ(names.ExistingNameIndex("<internal>", OgNameHandler::kNoParent), 1u);
  EXPECT_EQ(names.ExistingNameIndex("own", 1), 2u);
  // A key name hangs under its symbol; asking again gives the same indices.
  EXPECT_EQ(names.SymbolIndex(&shared, "init"), 3u);
  EXPECT_EQ(names.ExistingNameIndex("init", 0), 3u);
  EXPECT_EQ(names.SymbolIndex(&own, ""), 2u);
  EXPECT_EQ(names.Count(), 4u);

  EXPECT_STOP(names.SymbolIndex(nullptr, ""), "String based OgLabelSpec detected");
}

TEST_F(NameHandlerSymbols, FlatNamesAreLinkageNamesAtTheTopLevel) {
  OgNameHandler names(&typeNames, true);
  PaSymbol& own = Variable("own", stk_static);
  EXPECT_EQ(names.SymbolIndex(&own, ""), 0u);
  EXPECT_EQ(names.ExistingNameIndex(own.LabelName(""), OgNameHandler::kNoParent), 0u);
  EXPECT_EQ(names.Count(), 1u);
}

// struct outer { struct inner { int v; }; }: the inner class is scoped by the outer one
// unless names are flat.
TEST_F(NameHandlerSymbols, FlatNamesGiveATypeNoScope) {
  type_entry* outer = structure_of(tk_struct, 2, 1, {cached_integer_type(ik_int)});
  outer->header.name = "outer";
  il_scope members{};
  members.kind = sk_class;
  members.assoc = outer;
  type_entry* inner = structure_of(tk_struct, 2, 1, {cached_integer_type(ik_int)});
  inner->header.name = "inner";
  inner->header.parent_scope = &members;

  OgNameHandler scoped(&typeNames);
  EXPECT_EQ(scoped.ScopeIndex(of(inner)), scoped.TypeIndex(of(outer)));
  OgTypeHandler flatTypes{8};
  OgKobinTypeNames flatTypeNames{flatTypes};
  OgNameHandler flat(&flatTypeNames, true);
  EXPECT_EQ(flat.ScopeIndex(of(inner)), OgNameHandler::kNoParent);
}

}  // namespace
