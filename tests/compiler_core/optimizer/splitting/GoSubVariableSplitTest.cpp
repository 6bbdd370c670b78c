// Sub-variables of a structure the replacement leaves whole (its address goes to a call): which
// field ranges get one, which accesses then name it, and when a sub-variable goes back to the
// structure.
#include "compiler_core/optimizer/splitting/GoVariableRefinement.h"

#include "compiler_core/optimizer/ir/GoAccessNodes.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"
#include "tests/compiler_core/optimizer/ir/IrFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// struct { int a; int b; } s, with s's address handed to a call.
class SubVariables : public IrFixture {
protected:
  SubVariables() {
    type_entry* record = structure_of(tk_struct, 4, 2, {cached_integer_type(ik_int), cached_integer_type(ik_int)});
    record->class_type.fields->next->offset = 2;
    pair = of(record);
    block = function.Blocks().Append(maker.MakeLabel(0));
    s = function.VarTab().NewTemporary(pair);
    Fill(*block, {call = CallWithAddress()});
  }
  GoRootCvm* CallWithAddress() {
    return maker.MakeRootExpr(maker.MakeFCallPlain(nullptr, sint, constant(0, sint),
                                                   maker.MakeBinary48(maker.MakeLeaf(), Address(pair, 0)), nullptr));
  }
  PaType* Near(PaType* type) { return type->WithMemoryAttribute(near_memory)->PointerToAsIs(); }
  GoExprCvm* Address(PaType* type, int32_t offset) {
    GoExprCvm* base = maker.MakeVarAddr(s, Near(pair));
    return offset == 0 ? base : maker.MakeBinary59Typed(Near(type), base, constant(offset, sint));
  }
  // A statement loading (or storing 1 into) the bytes of the type at the offset of s.
  GoIndExprCvm* Add(bool store, PaType* type, int32_t offset) {
    GoIndExprCvm* access = store ? maker.MakeStore(type, Address(type, offset), constant(1, type), nullptr)
                                 : maker.MakeLoad(type, Address(type, offset), nullptr);
    Fill(*block, {maker.MakeRootExpr(access)});
    return access;
  }
  void Refine() { EXPECT_FALSE(GoRefineVariables(function, maker, true, false).changed); }

  PaType* pair = nullptr;
  GoBasicBlock* block = nullptr;
  GoVar::Common* s = nullptr;
  GoRootCvm* call = nullptr;
};

TEST_F(SubVariables, AFieldAccessedApartAndMoreThanOnceGetsItsOwn) {
  GoIndExprCvm* store = Add(true, sint, 2);
  GoIndExprCvm* load = Add(false, sint, 2);
  GoIndExprCvm* lone = Add(false, sint, 0);
  ASSERT_EQ(store->Variable(), s);
  Refine();
  ASSERT_TRUE(s->HasSubVariables());
  GoVar* part = store->Variable();
  ASSERT_NE(part->AsSub(), nullptr);
  EXPECT_EQ(part->AsSub()->Offset(), 2);
  EXPECT_EQ(part->EnclosingVariable(), s);
  EXPECT_EQ(load->Variable(), part);
  for (GoIndExprCvm* access : {store, load}) EXPECT_TRUE(access->IsWholeVariable());
  // Accessed once outside any loop, a gets none.
  EXPECT_EQ(lone->Variable(), s);
  EXPECT_EQ(lone->Offset(), 0);
  EXPECT_FALSE(s->IsSingleBlock());
  // The next step keeps the part and its accesses.
  Refine();
  EXPECT_EQ(store->Variable(), part);
  EXPECT_EQ(load->Variable(), part);
}

// What else is done with s decides whether b's two accesses may have a variable of their own.
TEST_F(SubVariables, OverlapsAndScalarReadsOfTheWholeKeepTheStructureWhole) {
  struct Case {
    const char* what;
    PaType* otherType;
    int32_t otherOffset;
    bool split;
  };
  const Case cases[] = {
      {"a byte inside b", uchar, 3, false},
      {"a byte inside a", uchar, 1, true},
      {"the whole read as a long", slong, 0, false},
      {"a copy of the whole", pair, 0, true},
  };
  for (const Case& c : cases) {
    block->Roots().Clear();
    s = function.VarTab().NewTemporary(pair);
    Fill(*block, {CallWithAddress()});
    GoIndExprCvm* first = Add(true, sint, 2);
    Add(false, sint, 2);
    if (c.otherType == pair)
      Fill(*block, {maker.MakeRootExpr(maker.MakeStore(pair, maker.MakeVarAddr(function.VarTab().NewTemporary(pair),
                                                                               Near(pair)),
                                                       maker.MakeLoad(pair, Address(pair, 0), nullptr), nullptr))});
    else
      for (int i = 0; i < 2; ++i) Add(false, c.otherType, c.otherOffset);
    Refine();
    EXPECT_EQ(first->Variable() != s, c.split) << c.what;
    EXPECT_EQ(s->HasSubVariables(), c.split) << c.what;
  }
}

// A part made in one step goes back to the structure once an access overlapping it appears,
// and when only one access outside any loop is left naming it.
TEST_F(SubVariables, APartGoesBackWhenOverlappedOrLeftWithOneAccess) {
  GoIndExprCvm* store = Add(true, sint, 2);
  GoIndExprCvm* load = Add(false, sint, 2);
  Refine();
  ASSERT_TRUE(s->HasSubVariables());
  Add(false, uchar, 3);
  Add(false, uchar, 3);
  Refine();
  EXPECT_FALSE(s->HasSubVariables());
  for (GoIndExprCvm* access : {store, load}) {
    EXPECT_EQ(access->Variable(), s);
    EXPECT_EQ(access->Offset(), 2);
  }

  block->Roots().Clear();
  s = function.VarTab().NewTemporary(pair);
  Fill(*block, {CallWithAddress()});
  GoIndExprCvm* only = Add(false, sint, 2);
  GoVar* part = function.VarTab().NewSubVariable(s, sint, "b", 2);
  function.VarTab().AdmitPending();
  only->SetVariableAndOffset(part, 0);
  Refine();
  EXPECT_FALSE(s->HasSubVariables());
  EXPECT_EQ(only->Variable(), s);
  EXPECT_EQ(only->Offset(), 2);
}

}  // namespace

namespace {

using SplitThenReplaced = SubVariables;

// Once its address no longer goes to the call, the structure with a part can be replaced: one
// step gives the part's accesses back to it, the next replaces it.
TEST_F(SplitThenReplaced, APartGoesBackBeforeItsStructureIsReplaced) {
  GoIndExprCvm* store = Add(true, sint, 2);
  GoIndExprCvm* load = Add(false, sint, 2);
  Refine();
  ASSERT_TRUE(s->HasSubVariables());
  delete call;
  EXPECT_TRUE(GoRefineVariables(function, maker, true, false).changed);
  EXPECT_FALSE(s->HasSubVariables());
  EXPECT_EQ(store->Variable(), s);
  EXPECT_TRUE(GoRefineVariables(function, maker, true, false).changed);
  for (GoIndExprCvm* access : {store, load}) {
    ASSERT_NE(access->Variable(), nullptr);
    EXPECT_NE(access->Variable(), s);
    EXPECT_EQ(access->Variable()->EnclosingVariable(), nullptr);
  }
  EXPECT_EQ(store->Variable(), load->Variable());
}

}  // namespace
