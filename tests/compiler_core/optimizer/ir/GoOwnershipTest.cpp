// Who deletes what: dependent loads and stores giving each other up, and the sync nodes and
// calls of an inlined body.
#include "compiler_core/parser/tqf_specific/debug/DiStepClones.h"
#include "tests/compiler_core/optimizer/ir/IrFixture.h"

#include <gtest/gtest.h>

namespace {

using Ownership = IrFixture;

TEST_F(Ownership, AStoreLeftWithOneLoadReleasesItIntoItsValue) {
  GoVar* v = temporary();
  GoDependentStoreCvm* store = maker.MakeDependentStore(go_dependent_store, address_of(v), constant(5, sint));
  GoDependentLoadCvm* first = maker.MakeDependentLoad(go_dependent_load, address_of(v), constant(5, sint));
  GoDependentLoadCvm* second = maker.MakeDependentLoad(go_dependent_load, address_of(v), constant(5, sint));
  GoTieDependent(first, store);
  GoTieDependent(second, store);
  std::unique_ptr<GoRootCvm> root(maker.MakeRootExpr(maker.MakeBinary(
      go_sequence, store, maker.MakeBinary(go_add, first, maker.MakeUnary(second, sint, 0)))));
  EXPECT_EQ(first->Mode(), 9);
  EXPECT_TRUE(first->Type()->IsSame(sint));

  store->RemoveDependentLoad(first, false);
  // One plain load left: the store lets it go, and the conversion above it (to the value's
  // own type) goes with it.
  const GoExprCvm* sum = root->AsRootExpr(go_any_kind)->Expr()->Op2();
  EXPECT_EQ(sum->Op1(), first);
  EXPECT_NE(sum->Op2()->AsConstValue(5), nullptr);
  EXPECT_TRUE(store->Links().empty());
  EXPECT_TRUE(first->Links().empty());

  std::unique_ptr<GoDependentStoreCvm> stranger(
      maker.MakeDependentStore(go_dependent_store, address_of(v), constant(1, sint)));
  EXPECT_STOP(first->RemoveDependentLoad(stranger.get(), false), "[GoDependentLoadCvm::RemoveDependentLoad]: Not my store");
  EXPECT_STOP(stranger->RemoveDependentLoad(first, false), "[GoDependentStoreCvm::RemoveDependentLoad]: Load not found");
}

TEST_F(Ownership, APairedLoadKeepsItsStoreAndNeedsSpread) {
  function.SetDirectDependentLoads(true);
  GoVar* v = temporary();
  std::unique_ptr<GoDependentStoreCvm> store(
      maker.MakeDependentStore(go_dependent_store, address_of(v), constant(5, sint)));
  GoDependentLoadCvm* paired = maker.MakeDependentLoad(go_dependent_load_paired, address_of(v), address_of(v));
  GoDependentLoadCvm* plain = maker.MakeDependentLoad(go_dependent_load, address_of(v), address_of(v));
  EXPECT_EQ(paired->Mode(), 1);
  std::unique_ptr<GoExprCvm> tree(maker.MakeBinary(go_add, paired, plain));
  GoTieDependent(paired, store.get());
  GoTieDependent(plain, store.get());
  store->RemoveDependentLoad(plain, false);
  EXPECT_EQ(store->Links().size(), 1u);
  EXPECT_FALSE(paired->IsNeeded());
  plain->SetNeeded();
  paired->SetNeeded();
  EXPECT_TRUE(store->IsNeeded());
  // A copy of a load reads from the same stores.
  std::unique_ptr<GoExprCvm> copy(paired->Clone(maker));
  EXPECT_EQ(copy->AsDependentLoad(go_any_kind)->Links(), paired->Links());
  EXPECT_EQ(store->Links().size(), 2u);
}

TEST_F(Ownership, AnInlinedCallOwnsItsSyncsAndForgetsItsCalls) {
  const DiStatement* opening = new DiSimpleStatement(di_inlined_call, DiSourceRange());
  const DiStatement* body = new DiSimpleStatement(di_expression, DiSourceRange());
  const DiStatement* end = MakeContinuation(opening);
  GoSyncInlineCallCvm* owner = maker.MakeInlineCallSync(opening, nullptr);
  GoSyncConcreteCvm* member = maker.MakeOwnedSync(body, owner);
  GoSyncConcreteCvm* continuation = maker.MakeOwnedSync(end, owner);
  EXPECT_EQ(owner->Members().count(member), 1u);
  EXPECT_EQ(owner->Continuation(), continuation);
  maker.SetInlineCall(owner);
  std::unique_ptr<GoFCallCvm> call(maker.MakeFCallPlain(nullptr, sint, constant(0, sint), maker.MakeLeaf(), nullptr));
  std::unique_ptr<GoFCallCvm> inside(
      maker.MakeFCall(nullptr, sint, constant(0, sint), maker.MakeLeaf(), nullptr, nullptr, nullptr, nullptr, 0,
                      nullptr, nullptr));
  EXPECT_EQ(call->InlineOwner(), nullptr);
  EXPECT_EQ(inside->InlineOwner(), owner);
  EXPECT_EQ(owner->Calls().size(), 1u);

  // Deleting a member leaves the owner; deleting the continuation takes the whole body.
  delete member;
  EXPECT_TRUE(owner->Members().empty());
  delete continuation;
  EXPECT_EQ(inside->InlineOwner(), nullptr);
}

// A list holding an inlined call's syncs among other roots is cleared although deleting the
// first sync takes the others along (a sanitizer build sees any freed root touched).
TEST_F(Ownership, ClearingAListTakesAnInlinedCallsSyncsOnceWhereverTheyStand) {
  const DiStatement* opening = new DiSimpleStatement(di_inlined_call, DiSourceRange());
  const DiStatement* body = new DiSimpleStatement(di_expression, DiSourceRange());
  const DiStatement* end = MakeContinuation(opening);
  for (bool labelFirst : {false, true}) {
    GoCvmList list;
    GoLabelCvm* label = maker.MakeLabel(0);
    if (labelFirst) list.Splice(label);
    GoSyncInlineCallCvm* owner = maker.MakeInlineCallSync(opening, nullptr);
    list.Splice(owner);
    list.Splice(maker.MakeOwnedSync(body, owner));
    list.Splice(maker.MakeJump(label));
    list.Splice(maker.MakeOwnedSync(end, owner));
    if (!labelFirst) list.Splice(label);
    list.Clear();
    EXPECT_TRUE(list.IsEmpty()) << labelFirst;
  }
}

}  // namespace
