// The counted handle: what assignment and release do to the counts, the release of a node
// together with the operands only it kept alive (also for values far too deep to release by
// recursion), the makers of shared constants, and the queries that are safe on no value.
#include "compiler_core/lowlevel/ect/EctDictionary.h"
#include "compiler_core/lowlevel/ect/EctExpressionKinds.h"
#include "tests/compiler_core/lowlevel/ect/EctValueTesting.h"
#include "tests/compiler_core/lowlevel/ect/SmallStack.h"

namespace {

using Impl = EctValueNumberFactory::Impl;

// The store is shared by the whole process, so the tests compare this count with an earlier one
// instead of expecting a fixed number.
size_t LiveAdditions() { return Dictionary<Impl::Add>::Instance().NodeCount(); }

TEST(EctValueNumberRefTest, AssigningTheNumberAlreadyHeldKeepsTheCount) {
  Ref x = Unknown(8);
  Ref same = x;
  EXPECT_EQ(x->RefCount(), 2);
  Ref& itself = x;
  // Three ways to assign the number already held: from the handle itself, from another handle and
  // from the raw pointer. Each must leave the count at two, one for x and one for same.
  x = itself;
  x = same;
  same = x.Get();
  EXPECT_EQ(x->RefCount(), 2);
  // Attaching the node to a handle that already holds it must not add a third reference.
  x.Get()->AttachTo(same);
  EXPECT_EQ(x->RefCount(), 2);
}

TEST(EctValueNumberRefTest, ReleasingAnEmptyHandleDoesNothing) {
  Ref empty;
  empty.Release();
  empty = Ref();
  EXPECT_TRUE(empty.IsEmpty());
  // Two empty handles do not count as the same value, so SameValue cannot serve as a test for
  // emptiness.
  EXPECT_FALSE(empty.SameValue(Ref()));
}

TEST(EctValueNumberRefTest, ReleasingTheLastHandleFreesTheNodeAndTheOperandsOnlyItHeld) {
  Ref kept = Unknown(16);
  const size_t before = LiveAdditions();
  Ref inner = Node(Op::kAdd, 16, kept, Unknown(16));
  Ref outer = Node(Op::kAdd, 16, inner, Constant(0x5A5A1234));
  // One reference is the handle kept, the other the first operand of inner.
  EXPECT_EQ(kept->RefCount(), 2);
  // This gives up only the handle. The node lives on as the first operand of outer, so both
  // additions are still counted.
  inner.Release();
  EXPECT_EQ(LiveAdditions(), before + 2);

  // The last reference to outer goes, which drops the last one to inner, which in turn gives back
  // its reference to kept. Only the handle kept remains.
  outer.Release();
  EXPECT_EQ(LiveAdditions(), before);
  EXPECT_EQ(kept->RefCount(), 1);
}

TEST(EctValueNumberRefTest, AnOperandUsedTwiceIsCountedAndReleasedTwice) {
  Ref x = Unknown(16);
  Ref twice = Node(Op::kAdd, 16, x, x);
  // One reference for the handle and one for each of the two operand places makes three.
  EXPECT_EQ(x->RefCount(), 3);
  twice.Release();
  EXPECT_EQ(x->RefCount(), 1);
}

TEST(EctValueNumberRefTest, AssigningAHandleItsOwnOperandKeepsTheOperandAlive) {
  // The handles of both operands are temporaries that end with this statement, so afterwards only
  // the sum keeps the unknown alive.
  Ref sum = Node(Op::kAdd, 16, Unknown(16), Constant(3));
  const EctValueNumber* operand = sum->FirstOperand().Get();
  // The assignment frees the node whose operand it reads. The operand has to gain its new
  // reference before the old node gives up its own, or it would be freed along with the sum.
  sum = sum->FirstOperand();
  EXPECT_EQ(sum.Get(), operand);
  EXPECT_EQ(sum->RefCount(), 1);
  EXPECT_TRUE(sum.IsUnknown());
}

TEST(EctValueNumberRefTest, AValueOfAHundredThousandNestedAdditionsIsAskedAndReleasedWithoutRecursion) {
  const size_t before = LiveAdditions();
  Ref shared = Unknown(16);
  size_t textLength = 0;
  int unsignedWidth = 0;
  int signedWidth = 0;
  bool top = true;
  bool replacedIsSame = false;
  // Everything that walks the value runs in here, including its release when the local handle
  // ends. The results go to variables outside and are checked after the thread has finished.
  OnSmallStack([&] {
    Ref value = Unknown(16);
    // The nesting grows through the first operand. Odd steps add the shared unknown and even steps
    // a new one, so shared collects 50,000 references besides its own handle.
    for (int i = 0; i < 100000; ++i) value = Node(Op::kAdd, 16, value, i % 2 ? shared : Unknown(16));
    unsignedWidth = value.UnsignedWidth();
    signedWidth = value.SignedWidth();
    top = value.IsTop();
    textLength = value.Text().size();
    // The value to be replaced is a new unknown that occurs nowhere in the sum, so Replace must
    // give back the very same node.
    replacedIsSame = value.Replace(Unknown(16), Constant(1)).SameValue(value);
  });
  EXPECT_EQ(unsignedWidth, 16);
  EXPECT_EQ(signedWidth, 16);
  EXPECT_FALSE(top);
  EXPECT_GT(textLength, 100000u * 4);
  EXPECT_TRUE(replacedIsSame);
  EXPECT_EQ(LiveAdditions(), before);
  // All 50,000 references from the additions have been returned, leaving the handle.
  EXPECT_EQ(shared->RefCount(), 1);
}

TEST(EctValueNumberRefTest, ConstantsAreSharedWhateverWayTheyAreMade) {
  // A negative int is sign-extended to 64 bits, which gives all ones, the same bits as the mask of
  // width 64.
  EXPECT_TRUE(Ref::FromConstant(-1).SameValue(Ref::LowMask(64)));
  EXPECT_TRUE(Ref::FromConstant(int64_t(-1)).SameValue(Constant(~uint64_t(0))));
  EXPECT_TRUE(Ref::FromConstant(0xFFu).SameValue(Ref::LowMask(8)));
  EXPECT_TRUE(Ref::FromConstant(SsValue::FromInt(Ref::ConstantType(), 5)).SameValue(Constant(5)));
  EXPECT_TRUE(Ref::LowMask(0).IsConstantEqual(0));
  // A width above 64 gives the full mask, just as 64 does.
  EXPECT_TRUE(Ref::LowMask(65).SameValue(Ref::LowMask(64)));
}

TEST(EctValueNumberRefTest, UnknownValuesAreNeverTheSame) {
  Ref a = Unknown(8);
  Ref b = Unknown(8);
  EXPECT_FALSE(a.SameValue(b));
  // Equals tells them apart as well, although both have the same kind and size. An unknown equals
  // only itself.
  EXPECT_FALSE(a->Equals(*b));
  EXPECT_TRUE(a->Equals(*a));
}

TEST(EctValueNumberRefTest, QueriesOfNoValueAnswerNo) {
  const Ref empty;
  EXPECT_EQ(empty.Text(), "[Undefined]");
  EXPECT_FALSE(empty.IsConstantEqual(0));
  EXPECT_FALSE(empty.IsConstant());
  EXPECT_FALSE(empty.IsOperator());
  EXPECT_FALSE(empty.IsTop());
  int32_t out = 7;
  EXPECT_FALSE(empty.GetConstantInRange(out, 0, 10));
  // A failed query leaves the caller's variable as it was.
  EXPECT_EQ(out, 7);
  // The answer for no value is -1 because 0 is a real result, the logarithm of 1.
  EXPECT_EQ(empty.Log2(), -1);
  EXPECT_EQ(empty.LowMaskWidth(), -1);
}

TEST(EctValueNumberRefTest, OperandsAndCustomCodesComeThroughTheHandle) {
  Ref x = Unknown(16);
  Ref custom = Ref::MakeCustomBinary(16, 3, x, Constant(2));
  EXPECT_EQ(custom.CustomCode(), 3);
  EXPECT_TRUE(custom.FirstOperand().SameValue(x));
  EXPECT_TRUE(custom.SecondOperand().IsConstantEqual(2));
  // A leaf has no operands and answers with an empty handle.
  EXPECT_TRUE(x.FirstOperand().IsEmpty());
}

TEST(EctValueNumberRefTest, SplittingFindsTheBaseAddressUnderNoAdditionAtAll) {
  Ref base = Ref::MakeBaseAddress(24, "CSTACK", false);
  Ref found;
  Ref offset;
  ASSERT_TRUE(base.SplitBaseAddress(found, offset));
  EXPECT_TRUE(found.SameValue(base));
  // A base address standing alone splits into itself and the offset zero, so callers need no
  // special case for a missing addition.
  EXPECT_TRUE(offset.IsConstantEqual(0));
  EXPECT_FALSE(Unknown(24).SplitBaseAddress(found, offset));
  EXPECT_FALSE(Ref().SplitBaseAddress(found, offset));
}

}  // namespace
