// Combining expression terms, and the invariance region of an expression from the loads the
// expression map records.
#include "compiler_core/optimizer/blocktrees/GoBlockTree.h"
#include "compiler_core/optimizer/loops/GoExprTerm.h"
#include "compiler_core/optimizer/loops/GoLoopExpressionMap.h"
#include "tests/compiler_core/optimizer/loops/CounterFixture.h"

namespace {

using ExprTermTest = CounterFixture;

TEST_F(ExprTermTest, AnInvariantAddedToAnElementPutsTheElementLeft) {
  GoExprCvm* element = Const("int", 1);
  GoExprCvm* invariant = Const("int", 2);
  auto e = GoExprTerm::Leaf(element, GoExprTerm::kElement);
  auto k = GoExprTerm::Leaf(invariant, GoExprTerm::kInvariant);
  for (auto [left, right] : {std::pair{e.get(), k.get()}, std::pair{k.get(), e.get()}}) {
    auto sum = GoExprTerm::Combine(nullptr, go_add, left, right);
    ASSERT_NE(sum, nullptr);
    EXPECT_EQ(sum->Kind(), 5u);
    EXPECT_EQ(sum->Left(), e.get());
    EXPECT_EQ(GoExprTerm::Invariant(sum.get()), invariant);
    EXPECT_EQ(GoExprTerm::Base(sum.get()), element);
  }
  EXPECT_EQ(GoExprTerm::Combine(nullptr, go_sub, e.get(), k.get()), nullptr);
}

TEST_F(ExprTermTest, ConversionsTakeElementsAndProductsOnly) {
  auto e = GoExprTerm::Leaf(Const("int", 1), GoExprTerm::kElement);
  auto k = GoExprTerm::Leaf(Const("int", 2), GoExprTerm::kInvariant);
  EXPECT_EQ(GoExprTerm::Combine(nullptr, go_convert, k.get(), nullptr), nullptr);
  auto product = GoExprTerm::Combine(nullptr, go_mul, e.get(), e.get());
  ASSERT_NE(product, nullptr);
  EXPECT_EQ(product->Kind(), 9u);
  auto converted = GoExprTerm::Combine(nullptr, go_convert, product.get(), nullptr);
  ASSERT_NE(converted, nullptr);
  EXPECT_EQ(converted->Kind(), 10u);
  // A call of a routine that is no intrinsic wraps nothing.
  EXPECT_EQ(GoExprTerm::WrapCall(Const("int", 3), converted.get()), nullptr);
}

TEST_F(ExprTermTest, TheRegionOfAnExpressionIsItsDeepestOperands) {
  GoBasicBlock header(1), inner(2);
  GoLoop root(&header, 3);
  auto* loop = new GoLoop(&inner, 1);
  loop->AttachToParent(&root);
  loop->InsertChild();
  GoLoopExpressionMap map(&root);
  GoVar* a = Universe().Function().VarTab().NewTemporary(Type("int"));
  GoExprCvm* load = Maker().MakeLoad(Type("int"), Maker().MakeVarAddr(a, Type("int*")), nullptr);
  GoExprCvm* sum = Keep(Maker().MakeBinaryTyped(go_add, Type("int"), load, Maker().MakeConst(1, Type("int"))));
  // A load without a record may change anywhere.
  EXPECT_EQ(map.Lookup(sum), nullptr);
  map.Register(sum->Op1(), loop, nullptr);
  EXPECT_EQ(map.Lookup(sum), loop);
  GoExprCvm* constants =
      Keep(Maker().MakeBinaryTyped(go_add, Type("int"), Maker().MakeConst(1, Type("int")), Maker().MakeConst(2, Type("int"))));
  EXPECT_EQ(map.Lookup(constants), &root);
}

}  // namespace
