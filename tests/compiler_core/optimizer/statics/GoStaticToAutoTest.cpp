// The conversion of the statics one function is offered, through the function object's step
// with the function's flag 26 set: what becomes a temporary of its own, what is read as its
// initial value, what stores go into fresh temporaries, and the statics and accesses that
// must stay where they are.
#include "compiler_core/optimizer/adapter/GoNodeUtilities.h"
#include "compiler_core/optimizer/entry/GoMain.h"
#include "compiler_core/optimizer/function/GoFunctionImpl.h"
#include "compiler_core/optimizer/ir/GoAccessNodes.h"
#include "compiler_core/optimizer/ir/GoExprNodes.h"
#include "compiler_core/optimizer/ir/GoStaticOffer.h"
#include "compiler_core/optimizer/ir/GoVar.h"
#include "tests/compiler_core/optimizer/ir/SymbolFunctionFixture.h"
#include "tests/compiler_core/parser/tqf_specific/debug/NamedSymbol.h"
#include "tests/support/TestSymbols.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace go_static_to_auto_test {

// Public: the cases of a table build their functions through it.
class StaticToAuto : public SymbolFunctionFixture {
public:
  NamedVariableSymbol& Static(const std::string& name, PaType* type) { return Object(name, type, true); }
  NamedVariableSymbol& Static(const std::string& name) { return Static(name, sint); }
  PaType* Structure(uint64_t size) {
    type_entry* field = cached_integer_type(ik_int);
    return of(structure_of(tk_struct, size, 1, size == 4 ? std::initializer_list<type_entry*>{field, field}
                                                          : std::initializer_list<type_entry*>{field, field, field, field}));
  }

  // Ends the function and runs the step with the lists; answers what it changed.
  bool Run(GoStaticUseLists lists) {
    GoFunctionImpl& made = End();
    GoFunction::SetCurrent(&made);
    const bool changed = made.StaticToAuto(lists, shared);
    GoFunction::SetCurrent(nullptr);
    return changed;
  }
  bool Converted(const NamedVariableSymbol& object) const { return shared.converted.count(&object) != 0; }

  GoStaticSharedSet shared;
};

TEST_F(StaticToAuto, OwnStaticWrittenBeforeEveryReadBecomesATemporary) {
  NamedVariableSymbol& s = Static("s");
  Begin();
  Store(s, Constant(5));
  Store(s, build->MakeBinary16(Load(s), Constant(1)));
  Return(Load(s));
  EXPECT_TRUE(Run({{}, {}, {&s}}));
  EXPECT_EQ(Text(), "5 store temporary; load temporary 1 store temporary; load temporary");
  EXPECT_TRUE(Converted(s));
}

// Both arms write it, so the merge brings no value from the entry.
TEST_F(StaticToAuto, AMergeOfStoresOnEveryPathIsConverted) {
  NamedVariableSymbol &s = Static("s"), &c = Static("c");
  Begin();
  IfElse(Load(c), [&] { Store(s, Constant(1)); }, [&] { Store(s, Constant(2)); });
  Return(Load(s));
  EXPECT_TRUE(Run({{}, {}, {&s}}));
  EXPECT_EQ(Text(), "load c; 1 store temporary; 2 store temporary; load temporary");
}

TEST_F(StaticToAuto, AReadTheEntryValueMayReachStaysStatic) {
  struct Case {
    const char* what;
    std::function<void(StaticToAuto&, NamedVariableSymbol&, NamedVariableSymbol&)> body;
    const char* text;
  };
  const Case cases[] = {
      {"one path writes it", [](StaticToAuto& t, auto& s, auto& c) {
         t.IfElse(t.Load(c), [&] { t.Store(s, t.Constant(1)); }, nullptr);
         t.Return(t.Load(s));
       }, "load c; 1 store s; load s"},
      {"read before the store", [](StaticToAuto& t, auto& s, auto&) {
         t.Store(s, t.build->MakeBinary16(t.Load(s), t.Constant(1)));
       }, "load s 1 store s"},
      // The callee may be this function again, or another that writes it.
      {"a call between", [](StaticToAuto& t, auto& s, auto&) {
         t.Store(s, t.Constant(1));
         t.CallCallee();
         t.Return(t.Load(s));
       }, "1 store s; load s"},
      {"a volatile read", [](StaticToAuto& t, auto& s, auto&) {
         t.Store(s, t.Constant(1));
         t.Return(t.Load(s, true));
       }, "1 store s; load s"},
      {"a volatile write", [](StaticToAuto& t, auto& s, auto&) {
         t.Store(s, t.Constant(1), true);
         t.Return(t.Load(s));
       }, "1 store s; load s"},
  };
  for (const Case& c : cases) {
    NamedVariableSymbol &s = Static("s"), &flag = Static("c");
    Begin();
    c.body(*this, s, flag);
    EXPECT_FALSE(Run({{}, {}, {&s}})) << c.what;
    EXPECT_EQ(Text(), c.text) << c.what;
    EXPECT_FALSE(Converted(s)) << c.what;
  }
}

// A whole store, then two bytes of it written through an offset of its address.
TEST_F(StaticToAuto, APartialStoreKeepsItStatic) {
  NamedVariableSymbol& s = Static("s", slong);
  Begin();
  Store(s, build->MakeConst(7, slong));
  GoExprCvm* half = build->MakeBinary59Typed(Address(s)->Type(), Address(s), Constant(2));
  Add(build->MakeRootExpr(build->MakeStore(sint, build->MakeUnary(half, intPointer, 0), Constant(1), nullptr)));
  Return(Load(s));
  EXPECT_FALSE(Run({{}, {}, {&s}}));
  EXPECT_FALSE(Converted(s));
}

TEST_F(StaticToAuto, AStructureIsConvertedOnlyUpToFourBytes) {
  for (uint64_t size : {4u, 8u}) {
    PaType* type = Structure(size);
    NamedVariableSymbol &s = Static("s", type), &source = Static("t", type);
    Begin();
    Store(s, Load(source));
    Return(Load(s));
    EXPECT_EQ(Run({{}, {}, {&s}}), size == 4) << size;
    EXPECT_EQ(Text(), size == 4 ? "load t store temporary; load temporary" : "load t store s; load s") << size;
  }
}

TEST_F(StaticToAuto, PlacedAndVolatileStaticsAreNeverConverted) {
  NamedVariableSymbol &pinned = Static("pinned"), &noInit = Static("noinit"),
                      &shaky = Static("shaky", sint->AddVolatile());
  pinned.pinned = true;
  noInit.noInit = true;
  Begin();
  for (NamedVariableSymbol* s : {&pinned, &noInit, &shaky}) Store(*s, Constant(1));
  for (NamedVariableSymbol* s : {&pinned, &noInit, &shaky}) Return(Load(*s));
  // Offered in every list.
  const std::vector<PaSymbol*> all{&pinned, &noInit, &shaky};
  EXPECT_FALSE(Run({all, all, all}));
  EXPECT_EQ(Text(), "1 store pinned; 1 store noinit; 1 store shaky; load pinned; load noinit; load shaky");
}

TEST_F(StaticToAuto, NeverReadStoresGoToTemporariesAndNeverWrittenLoadsReadTheInitialValue) {
  NamedVariableSymbol &written = Static("written"), &read = Static("read"), &wide = Static("wide", slong);
  Begin();
  Store(written, Constant(3));
  Store(written, Constant(4), true);
  Return(build->MakeBinary16(build->MakeBinary16(Load(read), Load(read, true)),
                             build->MakeUnary(Load(wide), sint, 0)));
  EXPECT_TRUE(Run({{&written}, {&read, &wide}, {}}));
  // The volatile store and load stay; without an initializer the static reads as zero.
  EXPECT_EQ(Text(), "3 store temporary; 4 store written; 0 load read 0");
  // Each zero is of its static's type: the long one still goes through the conversion to int.
  std::vector<const GoConstCvm*> zeros;
  for (GoBasicBlock* block = Made().Blocks().First(); block; block = block->NextBlock())
    for (GoRootCvm* root = block->Roots().First(); root; root = block->NextRoot(root))
      for (GoExprCvm* node = root->FirstLeaf(); node; node = node->PostOrderNext())
        if (root->Kind() == go_return_value && node->AsConst()) zeros.push_back(node->AsConst());
  ASSERT_EQ(zeros.size(), 2u);
  EXPECT_TRUE(GoSameType(zeros[0]->Type(), sint));
  EXPECT_TRUE(GoSameType(zeros[1]->Type(), slong));
  ASSERT_TRUE(zeros[1]->Parent() && zeros[1]->Parent()->AsExpr(go_any_kind));
  EXPECT_EQ(zeros[1]->Parent()->AsExpr(go_any_kind)->Kind(), go_convert);
}

}  // namespace go_static_to_auto_test
