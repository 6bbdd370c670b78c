// Location-expression trees: makers, structural equality and the total order.
#include <gtest/gtest.h>

#include "compiler_core/output/locexpr/OgLocationNodes.h"

namespace {

using E = OgLocationExpr;

// Trees are built twice, or with one difference, and then compared with == and <, which look at
// content and not at node addresses. The order goes by node kind first, then by what a node holds,
// then by its operands from left to right. Further tests cover deeply shared trees, where
// comparison must not follow each path, and the handle operators that build nodes. Names supplies
// registers and a frame from a table of its own, so two instances give equal entries that are
// separate objects.
struct Names {
  OgCfiNamesRef table = OgCfiNames::CreateRoot();
  OgCfiResourceRef a = table.AddResource("A", 8);
  OgCfiResourceRef sp = table.AddResource("SP", 16);
  OgCfiFrameRef cfa = table.AddStackFrame(sp, 3);
};

// Equality and order have to agree: two equal trees must not be less than one another either way
// round, or sorted containers would keep both.
bool Same(const OgLocationExprRef& x, const OgLocationExprRef& y) { return x == y && !(x < y) && !(y < x); }

TEST(OgLocationExpr, LiteralsCompareTheirSixtyFourBitsUnsigned) {
  EXPECT_TRUE(Same(E::MakeSignedLiteral(5), E::MakeLiteralHandle(5))) << "the signed flag takes no part";
  // A negative 32-bit value is sign-extended, so -1 fills all 64 bits.
  const OgLocationExprRef minusOne = E::MakeLiteral(-1);
  EXPECT_EQ(minusOne->AsLiteral()->Value(), ~std::uint64_t{0});
  EXPECT_TRUE(minusOne->AsLiteral()->IsSigned());
  // The halves are passed low first, so the right side is 0xFFFFFFFF00000000; an order that looked
  // at the low half alone would put its 0 before 1.
  EXPECT_TRUE(E::MakeLiteral(1) < E::MakeUnsignedLiteral(0, 0xFFFFFFFF));
  // This maker takes its value as unsigned: 0xFFFFFFFF stays 4294967295 with a high half of 0 and
  // does not become -1.
  const OgLocationExprRef largest = E::MakeLiteralHandle(0xFFFFFFFF);
  EXPECT_EQ(largest->AsLiteral()->High(), 0u);
  EXPECT_FALSE(largest->AsLiteral()->IsSigned());
}

TEST(OgLocationExpr, KindsOrderBeforeContents) {
  Names n;
  const OgLocationExprRef reg = E::MakeRegister(n.sp);
  const OgLocationExprRef lit = E::MakeLiteral(0);
  EXPECT_TRUE(reg < lit);
  EXPECT_FALSE(lit < reg);
  EXPECT_FALSE(reg == lit);
  EXPECT_TRUE(E::MakeFrameAddress(n.cfa) < E::MakeUnary(E::kNegate, lit));
  const OgLocationExprRef none;
  EXPECT_TRUE(Same(none, OgLocationExprRef())) << "two empty handles";
  EXPECT_TRUE(none < lit);
  EXPECT_FALSE(lit < none);
  EXPECT_FALSE(lit == none);
}

TEST(OgLocationExpr, OperatorNodesOrderByOperatorThenOperands) {
  Names n;
  // Makes a new node on each call, so the equalities below cannot be settled by matching
  // addresses.
  const auto reg = [&] { return E::MakeRegister(n.sp); };
  // Equal left operands: the right ones decide.
  EXPECT_TRUE(E::MakeBinary(E::kAdd, reg(), E::MakeLiteral(1)) < E::MakeBinary(E::kAdd, reg(), E::MakeLiteral(2)));
  // Different left operands decide alone, whatever the right ones.
  EXPECT_TRUE(E::MakeBinary(E::kAdd, E::MakeRegister(n.a), E::MakeLiteral(9)) <
              E::MakeBinary(E::kAdd, E::MakeRegister(n.sp), E::MakeLiteral(1)));
  EXPECT_TRUE(E::MakeBinary(E::kAdd, reg(), reg()) < E::MakeBinary(E::kSub, E::MakeLiteral(0), E::MakeLiteral(0)));
  EXPECT_TRUE(Same(E::MakeBinary(E::kMul, reg(), E::MakeLiteral(3)), E::MakeBinary(E::kMul, reg(), E::MakeLiteral(3))));
  // The condition and the first branch are equal, so the last operand decides, 2 before 3.
  EXPECT_TRUE(E::MakeTrinary(E::kIf, reg(), E::MakeLiteral(1), E::MakeLiteral(2)) <
              E::MakeTrinary(E::kIf, reg(), E::MakeLiteral(1), E::MakeLiteral(3)));
  EXPECT_TRUE(Same(E::MakeUnary(E::kAbs, reg()), E::MakeUnary(E::kAbs, reg())));
}

TEST(OgLocationExpr, LoadsOrderBySegmentTypeThenSizeThenAddress) {
  Names n;
  const auto at = [&](std::int32_t offset) { return E::MakeBinary(E::kAdd, E::MakeRegister(n.sp), E::MakeLiteral(offset)); };
  EXPECT_TRUE(E::MakeLoad(at(0), 2, 3) < E::MakeLoad(at(0), 4, 3));
  // By size alone the left load, 4, would come after the right one, 1.
  EXPECT_TRUE(E::MakeLoad(at(0), 4, 3) < E::MakeLoad(at(0), 1, 6)) << "segment type before size";
  EXPECT_TRUE(E::MakeLoad(at(1), 2, 3) < E::MakeLoad(at(2), 2, 3));
  // With two arguments the second is the segment type, not the size: this loads 4 from segment 3.
  EXPECT_TRUE(Same(E::MakeLoad(at(6), 3), E::MakeLoad(at(6), 4, 3))) << "the default size is 4";
  EXPECT_FALSE(E::MakeLoad(at(6), 2, 3) == E::MakeLoad(at(6), 2, 6));
}

TEST(OgLocationExpr, CodeComparesSettingsAndBytesButNotTheSpaceFlag) {
  OgLocationCodeData a;
  a.code = {0x30, 0x31};
  OgLocationCodeData b = a;
  b.immediateSpace = true;
  EXPECT_TRUE(Same(E::MakeCode(a), E::MakeCode(b)));
  b.code = {0x30};
  EXPECT_TRUE(E::MakeCode(b) < E::MakeCode(a)) << "a proper prefix first";
  // Copying again undoes both the space flag and the shortened bytes, which leaves the address
  // size as the one difference.
  b = a;
  b.addressSize = 2;
  EXPECT_TRUE(E::MakeCode(b) < E::MakeCode(a));
}

// Each level shares one subtree twice; a walk that descends into both sides would visit
// 2^60 nodes. Comparing with the same shared tree must not walk it.
TEST(OgLocationExpr, SharedSubtreesCompareWithoutAWalk) {
  OgLocationExprRef tree = E::MakeLiteral(1);
  for (int level = 0; level < 60; ++level) tree = E::MakeBinary(E::kAdd, tree, tree);
  // Both products hold the very same left node, so its identity settles that operand and the
  // literals 2 and 3 decide.
  const OgLocationExprRef left = E::MakeBinary(E::kMul, tree, E::MakeLiteral(2));
  const OgLocationExprRef right = E::MakeBinary(E::kMul, tree, E::MakeLiteral(3));
  EXPECT_FALSE(left == right);
  EXPECT_TRUE(left < right);
}

// Two trees built apart with the same sharing: each pair of nodes is compared once.
TEST(OgLocationExpr, SeparatelyBuiltSharedTreesCompareWithoutAWalk) {
  // Two calls have no node in common, so identity cannot shorten the comparison. Remembering the
  // pairs already compared can: 60 sums and a leaf make 61 pairs, against 2^60 paths.
  const auto build = [](std::int32_t leaf) {
    OgLocationExprRef tree = E::MakeLiteral(leaf);
    for (int level = 0; level < 60; ++level) tree = E::MakeBinary(E::kAdd, tree, tree);
    return tree;
  };
  EXPECT_TRUE(build(1) == build(1));
  EXPECT_FALSE(build(1) == build(2));
  // The trees differ in their leaves alone, so the order of 1 and 2 has to carry up through sixty
  // levels.
  EXPECT_TRUE(build(1) < build(2));
  EXPECT_FALSE(build(2) < build(1));
  EXPECT_FALSE(build(1) < build(1));
}

// Registers and frames compare by content: equal entries of two tables are equal.
TEST(OgLocationExpr, RegistersAndFramesCompareByContent) {
  // Each instance creates its own table, so the entries compared here are equal but distinct.
  Names one, two;
  EXPECT_TRUE(Same(E::MakeRegister(one.sp), E::MakeRegister(two.sp)));
  EXPECT_TRUE(Same(E::MakeFrameAddress(one.cfa), E::MakeFrameAddress(two.cfa)));
  EXPECT_TRUE(E::MakeRegister(one.a) < E::MakeRegister(one.sp)) << "8 bits before 16";
}

TEST(OgLocationExpr, SignExtendSharesItsShiftCount) {
  Names n;
  OgLocationExprRef x = E::MakeRegister(n.sp);
  const OgLocationExprRef original = x;
  // The handle is changed in place to point at a new tree; the node it held before becomes the
  // innermost operand and is not altered.
  x.SignExtend(E::MakeLiteral(8));
  const OgLocationBinaryOp* shra = x->AsBinaryOp();
  // An assertion and not an expectation, because the lines after it dereference the pointer.
  ASSERT_TRUE(shra);
  EXPECT_EQ(shra->Operator(), E::kRShiftA);
  const OgLocationBinaryOp* shl = shra->Left()->AsBinaryOp();
  ASSERT_TRUE(shl);
  EXPECT_EQ(shl->Operator(), E::kLShift);
  EXPECT_EQ(shl->Left().Get(), original.Get());
  EXPECT_EQ(shl->Right().Get(), shra->Right().Get()) << "one subtraction node, referenced twice";
  // The count stays a subtraction node, 32 - 8, and is not folded to 24.
  EXPECT_TRUE(shra->Right() == E::MakeBinary(E::kSub, E::MakeLiteralHandle(32), E::MakeLiteral(8)));
  EXPECT_TRUE(original.SignExtended(E::MakeLiteral(8)) == x);
}

TEST(OgLocationExpr, HelpersBuildOneNodeEach) {
  Names n;
  const OgLocationExprRef a = E::MakeRegister(n.a), b = E::MakeLiteral(2);
  const auto bin = [](std::int32_t op, OgLocationExprRef l, OgLocationExprRef r) { return E::MakeBinary(op, l, r); };
  struct Case {
    OgLocationExprRef built, expected;
  };
  // Compound assignment puts a new node in this handle and leaves the shared one alone, so a is
  // still the bare register in the table below.
  OgLocationExprRef compound = a;
  compound += b;
  compound <<= b;
  RShiftAAssign(compound, b);
  OgLocationExprRef counter = a;
  // The postfix form returns the handle as it was; the two increments then nest as (a + 1) + 1 and
  // are not combined into a + 2.
  const OgLocationExprRef before = counter++;
  ++counter;
  // The >> operator builds the logical shift; the arithmetic one has to be asked for by name. A
  // dereference without arguments loads 4 from segment 3, and indexing is the same load on the sum
  // of both operands.
  const Case cases[] = {
      {-a, E::MakeUnary(E::kNegate, a)},
      {~a, E::MakeUnary(E::kComplement, a)},
      {LogicalNot(a), E::MakeUnary(E::kLogicalNot, a)},
      {a % b, bin(E::kMod, a, b)},
      {a >> b, bin(E::kRShiftL, a, b)},
      {Ge(a, b), bin(E::kGe, a, b)},
      {compound, bin(E::kRShiftA, bin(E::kLShift, bin(E::kAdd, a, b), b), b)},
      {before, a},
      {counter, bin(E::kAdd, bin(E::kAdd, a, E::MakeLiteralHandle(1)), E::MakeLiteralHandle(1))},
      {a.Select(b, a), E::MakeTrinary(E::kIf, a, b, a)},
      {a.Deref(), E::MakeLoad(a, 4, 3)},
      {a.Deref(2), E::MakeLoad(a, 2, 3)},
      {a.DerefIn(6), E::MakeLoad(a, 4, 6)},
      {a[b], E::MakeLoad(bin(E::kAdd, a, b), 4, 3)},
  };
  for (const Case& c : cases) EXPECT_TRUE(c.built == c.expected);
}

}  // namespace
