// Combining expression terms, and the invariance region of an expression from the loads the
// expression map records.
#include "compiler_core/optimizer/blocktrees/GoBlockTree.h"
#include "compiler_core/optimizer/loops/GoExprTerm.h"
#include "compiler_core/optimizer/loops/GoLoopExpressionMap.h"
#include "tests/compiler_core/optimizer/loops/CounterFixture.h"

namespace {

using ExprTermTest = CounterFixture;

// Combining has to give the same term whichever side the invariant stands on, so code that reads
// the result can look for the element on the left without testing both sides.
TEST_F(ExprTermTest, AnInvariantAddedToAnElementPutsTheElementLeft) {
  GoExprCvm* element = Const("int", 1);
  GoExprCvm* invariant = Const("int", 2);
  auto e = GoExprTerm::Leaf(element, GoExprTerm::kElement);
  auto k = GoExprTerm::Leaf(invariant, GoExprTerm::kInvariant);
  // Runs the same checks for element + invariant and for invariant + element.
  for (auto [left, right] : {std::pair{e.get(), k.get()}, std::pair{k.get(), e.get()}}) {
    auto sum = GoExprTerm::Combine(nullptr, go_add, left, right);
    ASSERT_NE(sum, nullptr);
    EXPECT_EQ(sum->Kind(), 5u);
    // The sum points at the caller's own term, not at a copy, so e and k must outlive it.
    EXPECT_EQ(sum->Left(), e.get());
    EXPECT_EQ(GoExprTerm::Invariant(sum.get()), invariant);
    EXPECT_EQ(GoExprTerm::Base(sum.get()), element);
  }
  // Only the addition has this form: element - invariant gives null, and a caller has to be ready
  // for that answer.
  EXPECT_EQ(GoExprTerm::Combine(nullptr, go_sub, e.get(), k.get()), nullptr);
}

TEST_F(ExprTermTest, ConversionsTakeElementsAndProductsOnly) {
  auto e = GoExprTerm::Leaf(Const("int", 1), GoExprTerm::kElement);
  auto k = GoExprTerm::Leaf(Const("int", 2), GoExprTerm::kInvariant);
  // A conversion has one operand, so the right side is null. A bare invariant leaf is refused,
  // while the product below is accepted.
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

// The map holds records for loads only; the region of a larger expression is worked out from its
// operands at each question.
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
  // Only the load is registered, never the sum. The sum was already asked once and answered null,
  // and that answer must not stick once the record exists.
  map.Register(sum->Op1(), loop, nullptr);
  // The constant operand counts as the root's and the load as the inner loop's; the deeper of the
  // two is the answer.
  EXPECT_EQ(map.Lookup(sum), loop);
  // With no load at all nothing in the tree can change, so the region is the root of the loop
  // tree.
  GoExprCvm* constants =
      Keep(Maker().MakeBinaryTyped(go_add, Type("int"), Maker().MakeConst(1, Type("int")), Maker().MakeConst(2, Type("int"))));
  EXPECT_EQ(map.Lookup(constants), &root);
}

TEST_F(ExprTermTest, RegionsOfOperandsMeetInTheirOwnParent) {
  // Two loops side by side at depth one, a third inside the first.
  GoBasicBlock header(1), blockA(2), blockB(3), blockC(4);
  GoLoop root(&header, 4);
  auto* a = new GoLoop(&blockA, 1);
  a->AttachToParent(&root);
  a->InsertChild();
  auto* b = new GoLoop(&blockB, 2);
  b->AttachToParent(&root);
  b->InsertChild();
  auto* c = new GoLoop(&blockC, 3);
  c->AttachToParent(a);
  c->InsertChild();
  GoLoopExpressionMap map(&root);
  GoVar* v = Universe().Function().VarTab().NewTemporary(Type("int"));
  // Every load reads the same variable v, which shows that a record belongs to the load node and
  // not to the variable. A null region leaves the node unrecorded.
  auto load = [&](GoLoop* region) {
    GoExprCvm* node = Maker().MakeLoad(Type("int"), Maker().MakeVarAddr(v, Type("int*")), nullptr);
    if (region) map.Register(node, region, nullptr);
    return node;
  };
  auto k = [&](int value) { return Maker().MakeConst(value, Type("int")); };
  auto op = [&](int32_t kind, GoExprCvm* x, GoExprCvm* y) { return Maker().MakeBinaryTyped(kind, Type("int"), x, y); };
  // Depths are 1 for a and b and 2 for c; constants count as the root. In (c + a) * k the sum
  // gives c, since 2 is more than 1, and the constant leaves it so. In ((k - b) + k) < c the left
  // side gives b at depth 1, then c wins with 2. One unrecorded load makes the whole answer null,
  // however deep the other operands lie.
  const struct {
    const char* shape;
    GoExprCvm* expression;
    GoLoop* region;
  } cases[] = {
      {"(c + a) * k", op(go_mul, op(go_add, load(c), load(a)), k(3)), c},
      {"a + b, equal depths: the second's", op(go_add, load(a), load(b)), b},
      {"b + a", op(go_add, load(b), load(a)), a},
      {"~c + (a + k)", op(go_add, Maker().MakeUnary15(load(c)), op(go_add, load(a), k(1))), c},
      {"(k + k) - (a + ~k)", op(go_sub, op(go_add, k(1), k(2)), op(go_add, load(a), Maker().MakeUnary15(k(4)))), a},
      {"(a + c) + (b + unrecorded)", op(go_add, op(go_add, load(a), load(c)), op(go_add, load(b), load(nullptr))),
       nullptr},
      {"((k - unrecorded) + k) < c", op(go_lt, op(go_add, op(go_sub, k(1), load(nullptr)), k(2)), load(c)), nullptr},
      {"((k - b) + k) < c", op(go_lt, op(go_add, op(go_sub, k(1), load(b)), k(2)), load(c)), c},
  };
  for (const auto& each : cases) Keep(each.expression);
  // Asked twice, in turn: each answer stands on its own tree alone.
  for (int round = 0; round < 2; ++round)
    for (const auto& each : cases) EXPECT_EQ(map.Lookup(each.expression), each.region) << each.shape;
}

}  // namespace
