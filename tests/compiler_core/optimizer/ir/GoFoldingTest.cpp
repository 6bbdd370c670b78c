// Folding in the target arithmetic, the no-op walks, the structural order of constants and
// the weight of small trees.
#include "compiler_core/optimizer/ir/GoTreeDepth.h"
#include "compiler_core/parser/tqf_specific/objects/PaTypeCompare.h"
#include "tests/compiler_core/optimizer/ir/IrFixture.h"

#include <gtest/gtest.h>

namespace {

// Builds small expression trees with the fixture's maker and checks what folding, stripping,
// comparing and weighing make of them in a target whose int has 16 bits. Evaluate() returns a
// separate tree, so tests hold both the node and its result in owning pointers; StripNoOps()
// returns a node inside the tree it was asked of, which stays the owner. Where an operation cannot
// be done, the test expects a stop with a message that names the place.
class Folding : public IrFixture {
protected:
  // Folds `kind` over two constants of `type`; the node and its operands are freed.
  std::unique_ptr<GoExprCvm> fold(int32_t kind, int64_t a, int64_t b, PaType* type) {
    // The node owns both constants and is freed on return, so the result may not share any part of
    // it.
    std::unique_ptr<GoExprCvm> node(maker.MakeBinary(kind, constant(a, type), constant(b, type)));
    return std::unique_ptr<GoExprCvm>(node->Evaluate(maker));
  }
};

TEST_F(Folding, WrapsInTheNodeTypeAndAnswersComparisons) {
  struct Case {
    const char* what;
    int32_t kind;
    int64_t a, b;
    PaType* type;
    int64_t result;
  };
  const Case cases[] = {
      {"255 + 1 in unsigned char", go_add, 255, 1, uchar, 0},
      {"0 - 1 in unsigned char", go_sub, 0, 1, uchar, 255},
      {"32767 + 1 in int wraps", go_add, 32767, 1, sint, -32768},
      {"7 / 2", go_div, 7, 2, sint, 3},
      {"-7 % 2", go_rem, -7, 2, sint, -1},
      {"1 << 4", go_shl, 1, 4, sint, 16},
      {"0xF0 & 0x3C", go_and, 0xF0, 0x3C, sint, 0x30},
      {"3 < 4", go_lt, 3, 4, sint, 1},
      {"4 >= 5", go_ge, 4, 5, sint, 0},
      {"200 == 200 unsigned char", go_eq, 200, 200, uchar, 1},
      {"1 != 1", go_ne, 1, 1, sint, 0},
  };
  // A comparison yields 0 or 1 in the type of its operands: 200 == 200 in unsigned char is an
  // unsigned char 1.
  for (const Case& c : cases) {
    std::unique_ptr<GoExprCvm> folded = fold(c.kind, c.a, c.b, c.type);
    const GoConstCvm* result = folded->AsConst();
    ASSERT_NE(result, nullptr) << c.what;
    // Only the low 16 bits are compared, so the way a value is extended to 64 bits does not
    // matter: 32768 and -32768 both become 0x8000.
    EXPECT_EQ(result->Value64() & 0xFFFF, c.result & 0xFFFF) << c.what;
    EXPECT_TRUE(result->Type()->IsSame(c.type)) << c.what;
  }
}

// With a zero divisor, Evaluate() hands back a new node of the same kind over 1 and 0. The
// original is already freed when the operands are read here, so they must be copies.
TEST_F(Folding, DivisionByZeroIsRebuiltNotFolded) {
  for (int32_t kind : {go_div, go_rem}) {
    std::unique_ptr<GoExprCvm> folded = fold(kind, 1, 0, sint);
    EXPECT_EQ(folded->AsConst(), nullptr);
    EXPECT_EQ(folded->Kind(), kind);
    ASSERT_NE(folded->Op1(), nullptr);
    EXPECT_NE(folded->Op1()->AsConstValue(1), nullptr);
    EXPECT_NE(folded->Op2()->AsConstValue(0), nullptr);
  }
}

TEST_F(Folding, UnaryOperatorsAndConversions) {
  // One-operand kinds are made as binaries with a null second operand. Negating 5 gives -5, which
  // is 0xFFFB in 16 bits.
  std::unique_ptr<GoExprCvm> negate(maker.MakeBinary(go_negate, constant(5, sint), nullptr));
  std::unique_ptr<GoExprCvm> negated(negate->Evaluate(maker));
  EXPECT_EQ(negated->AsConst()->Value64() & 0xFFFF, 0xFFFB);
  std::unique_ptr<GoExprCvm> narrow(maker.MakeUnary(constant(0x1234, sint), uchar, 0));
  std::unique_ptr<GoExprCvm> narrowed(narrow->Evaluate(maker));
  ASSERT_NE(narrowed->AsConst(), nullptr);
  // Compared without a mask: 0x1234 narrowed to unsigned char must have lost its upper byte, not
  // merely hide it behind the type.
  EXPECT_EQ(narrowed->AsConst()->Value64(), 0x34);
  EXPECT_TRUE(narrowed->Type()->IsSame(uchar));
}

TEST_F(Folding, ResultKeepsTheAttributesOfTheOperandItEquals) {
  // 9 + 0 is 9, the value of the first operand, so the result takes 0x11 and not the 0x22 of the
  // zero.
  std::unique_ptr<GoExprCvm> node(maker.MakeBinary(go_add, constant(9, sint), constant(0, sint)));
  node->Op1()->SetAttributes(0x11);
  node->Op2()->SetAttributes(0x22);
  std::unique_ptr<GoExprCvm> first(node->Evaluate(maker));
  EXPECT_EQ(first->Attributes(), 0x11u);
  // 0 * 0 equals both operands. The first one is taken even though only the second carries
  // attributes.
  std::unique_ptr<GoExprCvm> product(maker.MakeBinary(go_mul, constant(0, sint), constant(0, sint)));
  product->Op2()->SetAttributes(0x22);
  std::unique_ptr<GoExprCvm> zero(product->Evaluate(maker));
  EXPECT_EQ(zero->Attributes(), 0u);  // equals the first operand, which has none
}

TEST_F(Folding, KindsThatCannotBeFoldedAndOperandsThatAreNotConstants) {
  // Both operands are constants, so it is the kind alone that is refused.
  std::unique_ptr<GoExprCvm> logical(maker.MakeBinary(go_logical_and, constant(1, sint), constant(1, sint)));
  EXPECT_STOP(logical->Evaluate(maker), "[GoBinaryExprCvm::Evaluate]: bad operator");
  GoVar* v = temporary();
  // An addition can be folded, but the address of a variable is not a constant; this stops further
  // down, with another message.
  std::unique_ptr<GoExprCvm> sum(maker.MakeBinary(go_add, address_of(v), constant(1, sint)));
  EXPECT_STOP(sum->Evaluate(maker), "[GoMiscUtil::Evaluate]: bad operator");
  // A constant has no operation to fold, and asking it stops rather than returning the constant
  // itself.
  std::unique_ptr<GoExprCvm> leaf(constant(1, sint));
  EXPECT_STOP(leaf->Evaluate(maker), "[GoExprCvm::Evaluate]: bad operator");
}

TEST_F(Folding, StripNoOpsFollowsOnlyAdditionsOfZeroAndSameRepresentationConversions) {
  GoVar* v = temporary();
  std::unique_ptr<GoExprCvm> plusZero(maker.MakeBinary59(address_of(v), constant(0, sint)));
  EXPECT_EQ(plusZero->StripNoOps(), plusZero->Op1());
  std::unique_ptr<GoExprCvm> plusOne(maker.MakeBinary59(address_of(v), constant(1, sint)));
  EXPECT_EQ(plusOne->StripNoOps(), plusOne.get());
  // int and unsigned int are equally wide, so the conversion changes no bits and is looked
  // through. The one to long below adds bits and stays.
  std::unique_ptr<GoExprCvm> sameSize(maker.MakeUnary(constant(1, sint), uint, 0));
  EXPECT_EQ(sameSize->StripNoOps(), sameSize->Op1());
  std::unique_ptr<GoExprCvm> widening(maker.MakeUnary(constant(1, sint), slong, 0));
  EXPECT_EQ(widening->StripNoOps(), widening.get());
}

TEST_F(Folding, ConstantsCompareByTypeFirst) {
  std::unique_ptr<GoConstCvm> intOne(constant(1, sint));
  std::unique_ptr<GoConstCvm> uintOne(constant(1, uint));
  std::unique_ptr<GoConstCvm> intTwo(constant(2, sint));
  // Both hold 1, so only the type can tell them apart.
  EXPECT_NE(intOne->Compare(uintOne.get()), 0);
  // Swapping the sides must flip the sign, or a sort that rests on Compare() would have no
  // consistent order.
  EXPECT_EQ(intOne->Compare(uintOne.get()), -uintOne->Compare(intOne.get()));
  EXPECT_EQ(intOne->Compare(uintOne.get()) < 0, PaTypeLess()(sint, uint));
  EXPECT_LT(intOne->Compare(intTwo.get()), 0);
  std::unique_ptr<GoConstCvm> again(constant(1, sint));
  EXPECT_EQ(intOne->Compare(again.get()), 0);
}

TEST_F(Folding, WeightCountsNodesButNotNoOps) {
  GoVar* v = temporary();
  std::unique_ptr<GoExprCvm> conversion(maker.MakeUnary(address_of(v), uint, 0));
  // The conversion is a no-op and weighs nothing, which leaves the address alone. In the addition
  // of zero below, the operator and the zero are both free.
  EXPECT_EQ(conversion->Weight(), 1);
  std::unique_ptr<GoExprCvm> plusZero(maker.MakeBinary59(address_of(v), constant(0, sint)));
  EXPECT_EQ(plusZero->Weight(), 1);
  std::unique_ptr<GoExprCvm> sum(maker.MakeBinary(go_add, address_of(v), constant(3, sint)));
  // Operator, address and constant: 1 + 1 + 1. As a statement it still weighs 3, since the
  // expression root adds nothing, whereas a return adds 1 to its value.
  EXPECT_EQ(sum->Weight(), 3);
  std::unique_ptr<GoRootCvm> statement(maker.MakeRootExpr(maker.MakeBinary(go_add, address_of(v), constant(3, sint))));
  EXPECT_EQ(statement->Weight(), 3);
  std::unique_ptr<GoRootCvm> ret(maker.MakeReturnValue(address_of(v)));
  EXPECT_EQ(ret->Weight(), 2);
  std::unique_ptr<GoRootCvm> label(maker.MakeLabel(0));
  EXPECT_EQ(label->Weight(), 0);
}

TEST_F(Folding, ConstantQueries) {
  std::unique_ptr<GoConstCvm> max(constant(255, uchar));
  std::unique_ptr<GoConstCvm> all(constant(-1, sint));
  std::unique_ptr<GoConstCvm> eight(constant(8, sint));
  std::unique_ptr<GoConstCvm> notBit3(constant(0xFFF7, uint));
  std::unique_ptr<GoConstCvm> minusFour(constant(-4, sint));
  EXPECT_TRUE(max->IsMaxOf(max.get()));
  EXPECT_TRUE(max->IsMinusOne());
  // All eight bits are set, which is enough for IsMinusOne(), but the type is unsigned.
  EXPECT_FALSE(max->IsSignedMinusOne());
  EXPECT_TRUE(all->IsSignedMinusOne());
  EXPECT_TRUE(all->HasSignBit());
  EXPECT_EQ(eight->SingleSetBit(), 3);
  EXPECT_EQ(eight->PowerOfTwoExponent(), 3);
  // -1 stands for no such bit: all 16 bits are set here, not just one.
  EXPECT_EQ(all->SingleSetBit(), -1);
  // 0xFFF7 has every bit of the 16 set except bit 3.
  EXPECT_EQ(notBit3->SingleClearBit(), 3);
  // The sign is ignored: -4 has the magnitude 4, which is 2 to the power 2.
  EXPECT_EQ(minusFour->MagnitudeExponent(), 2);
  EXPECT_NE(eight->AsConstValue(8), nullptr);
  EXPECT_EQ(eight->AsConstValue(0), nullptr);
}

}  // namespace

namespace {

// Trees deeper than any program's: the iterative walks finish, deletion does not recurse,
// and the recursive walks stop with a message.
TEST_F(Folding, DeepTreesAreWalkedOrStoppedNeverOverflowTheStack) {
  GoExprCvm* tree = constant(1, sint);
  const int depth = 200000;
  for (int i = 0; i < depth; ++i) tree = maker.MakeBinary(go_negate, tree, nullptr);
  // Freed at the end of the test, which is itself a check: deleting 200000 levels must not
  // recurse.
  std::unique_ptr<GoExprCvm> owned(tree);
  // The negations plus the one constant at the bottom.
  EXPECT_EQ(tree->Weight(), depth + 1);
  EXPECT_NE(tree->FirstLeaf()->AsConst(), nullptr);
  // Comparing the tree with itself stops as well, so equal pointers are no shortcut around the
  // walk.
  EXPECT_STOP(tree->Compare(tree), "GoCvm::Compare: expression nested deeper than 10000 levels");
  EXPECT_STOP(tree->Clone(maker), "GoMaker::Clone: expression nested deeper than 10000 levels");
  // A stop leaves the depth count as it found it: a tree just within the limit still compares.
  GoExprCvm* shallow = constant(2, sint);
  // These negations and the constant make kLimit - 1 levels. Had either stop above left its levels
  // counted, the comparisons below would stop too.
  for (int i = 0; i < GoDepthGuard::kLimit - 2; ++i) shallow = maker.MakeBinary(go_negate, shallow, nullptr);
  std::unique_ptr<GoExprCvm> shallowOwned(shallow);
  // The far deeper tree does no harm here: the walk ends where the shallow one reaches its
  // constant and the other still has a negation.
  EXPECT_NE(shallow->Compare(tree), 0);
  EXPECT_EQ(shallow->Compare(shallow), 0);
}

}  // namespace
