// The counter's step and multiple, and the linear-form algebra on small cases whose results
// are worked out by hand.
#include "tests/compiler_core/optimizer/loops/CounterFixture.h"

namespace {

using LinearFormTest = CounterFixture;

// The first definition sets the step and each later one must agree with it.
TEST_F(LinearFormTest, DefinitionsAddingTheSameConstantKeepTheStep) {
  struct Case {
    int32_t first, second;
    bool valid;
  };
  for (const Case& c : {Case{1, 1, true}, Case{1, 2, false}, Case{-1, -1, true}}) {
    GoLoopCounter& i = Counter("int");
    // The arguments after the counter are factor and offset, with 0 for no factor, so this is the
    // update i = i + first.
    i.UpdateFrom(Form(i, 0, c.first));
    i.UpdateFrom(Form(i, 0, c.second));
    EXPECT_EQ(i.IsValid(), c.valid) << c.first << " then " << c.second;
    // A disagreement such as 1 then 2 clears only the validity. The step is still reported, so
    // HasStep alone does not say that the counter can be used.
    EXPECT_TRUE(i.HasStep());
    if (c.valid) {
      // The cast reads the low 16 bits as signed, so a step of -1 compares equal to -1.
      EXPECT_EQ(static_cast<int16_t>(Int(i.Step())), c.first);
    }
  }
}

TEST_F(LinearFormTest, DefinitionsThatAreNoPlainStepMakeTheCounterUnusable) {
  enum Shape { scaled, other_counter, no_offset };
  for (Shape shape : {scaled, other_counter, no_offset}) {
    GoLoopCounter& k = Counter("int");
    GoLoopCounter& j = Counter("int");
    // The three updates are k = 2k + 1, k = j + 1 and k = k. None of them adds a constant to k
    // itself, which is what a step needs.
    GoLinearForm form = shape == scaled ? Form(k, 2, 1) : shape == other_counter ? Form(j, 0, 1) : Plain(k);
    k.UpdateFrom(form);
    EXPECT_FALSE(k.IsValid()) << shape;
    EXPECT_TRUE(k.HasStep()) << shape;
  }
}

TEST_F(LinearFormTest, MultipleKeepsTheSmallestCountOfTwoOrMore) {
  struct Case {
    std::vector<uint32_t> counts;
    uint32_t multiple;
  };
  // A count of 0 or 1 is ignored: {1} leaves the multiple at 0, meaning none, and {0, 8} gives 8.
  // Of 4 and 2 the smaller stays in either order.
  for (const Case& c : {Case{{1}, 0}, Case{{4, 2}, 2}, Case{{2, 4}, 2}, Case{{0, 8}, 8}}) {
    GoLoopCounter& i = Counter("int");
    for (uint32_t n : c.counts) i.NoteMultiple(n);
    EXPECT_EQ(i.Multiple(), c.multiple);
  }
}

TEST_F(LinearFormTest, RangeStartsAtTheDeclaredType) {
  GoLoopCounter& c = Counter("uchar");
  EXPECT_EQ(Int(c.MinValue()), 0);
  // The mask keeps the low byte, so the check holds even if the 255 comes back sign-extended.
  EXPECT_EQ(Int(c.MaxValue()) & 0xFF, 255);
  GoLoopCounter& s = Counter("schar");
  EXPECT_EQ(static_cast<int8_t>(Int(s.MinValue())), -128);
  EXPECT_EQ(static_cast<int8_t>(Int(s.MaxValue())), 127);
}

TEST_F(LinearFormTest, FactorOfOneOrNoneIsNoFactor) {
  GoLoopCounter& i = Counter("int");
  EXPECT_FALSE(Plain(i).HasFactor());
  // One times i is i, so a factor of 1 is reported like a missing one.
  EXPECT_FALSE(Form(i, 1, 0).HasFactor());
  EXPECT_TRUE(Form(i, 3, 0).HasFactor());
}

TEST_F(LinearFormTest, NonConstantAddendMakesTheFormNonLinear) {
  GoLoopCounter& i = Counter("int");
  GoLinearForm form = Form(i, 0, 2);
  ASSERT_NE(form.NonZeroOffset(), nullptr);
  GoVar* n = Universe().Function().VarTab().NewTemporary(Type("int"));
  // The addend is a load, known only at run time. Added to i + 2 it leaves no constant offset to
  // report, so NonZeroOffset goes from 2 to null.
  form.AddOffset(Keep(Maker().MakeLoad(Type("int"), Maker().MakeVarAddr(n, Type("int*")), nullptr)));
  EXPECT_TRUE(form.Flags() & GoLinearForm::kNotLinear);
  EXPECT_FALSE(form.IsLinear());
  EXPECT_EQ(form.NonZeroOffset(), nullptr);
  // A constant keeps it linear and moves the offset; plain is gone either way.
  GoLinearForm other = Plain(i);
  EXPECT_TRUE(other.Flags() & GoLinearForm::kPlain);
  // The form had no offset, which counts as 0 here: 0 - 5 = -5.
  other.SubOffset(Const("int", 5));
  EXPECT_FALSE(other.Flags() & GoLinearForm::kPlain);
  EXPECT_EQ(Int(other.NonZeroOffset()), -5);
}

TEST_F(LinearFormTest, NegationFlipsFactorAndOffset) {
  GoLoopCounter& i = Counter("int");
  GoLinearForm plain = Plain(i);
  plain.Negate();
  EXPECT_EQ(static_cast<int16_t>(Int(plain.Factor())), -1);
  // Negating i gives -1 * i, and an absent offset stays absent instead of becoming a constant
  // zero.
  EXPECT_EQ(plain.Offset(), nullptr);
  GoLinearForm shifted = Form(i, 0, 3);
  shifted.Negate();
  // -(i + 3) is -i - 3, so the offset has to change sign together with the factor.
  EXPECT_EQ(static_cast<int16_t>(Int(shifted.Offset())), -3);
}

TEST_F(LinearFormTest, MergeOfCountersInStep) {
  // i from 0 by 1 and j from 5 by 1: (i + 2) - j = 0 i - 3, (i + 2) + j = 2 i + 7.
  struct Case {
    int32_t op;
    int32_t factor;
    bool answer;
  };
  // Both counters step by 1, so j is i + 5 in every iteration. The difference loses the counter
  // altogether, and Merge answers false for it, yet the factor 0 has already been written: after a
  // false answer the form no longer holds its old value.
  for (const Case& c : {Case{go_sub, 0, false}, Case{go_add, 2, true}}) {
    const int32_t zero = 0, five = 5;
    GoLoopCounter& i = Counter("int", &zero);
    GoLoopCounter& j = Counter("int", &five);
    i.UpdateFrom(Form(i, 0, 1));
    j.UpdateFrom(Form(j, 0, 1));
    GoLinearForm form = Form(i, 0, 2);
    GoLinearForm other = Plain(j);
    EXPECT_EQ(form.Merge(c.op, other), c.answer);
    EXPECT_EQ(Int(form.Factor()), c.factor);
  }
}

// Neither counter is given a start or a step, so the fixed distance that lets j be written as i
// plus a constant, 5 in the test above, is unknown.
TEST_F(LinearFormTest, MergeNeedsTheOtherCounterToStartAtAConstant) {
  GoLoopCounter& i = Counter("int");
  GoLoopCounter& j = Counter("int");
  GoLinearForm form = Plain(i);
  GoLinearForm other = Plain(j);
  EXPECT_FALSE(form.Merge(go_add, other));
}

TEST_F(LinearFormTest, ClampIntersectsWithTheTargetTypesRange) {
  GoLoopCounter& i = Counter("int");
  // A form without bounds takes the whole range of uchar, 0 to 255, and that does not count as
  // narrowed.
  GoLinearForm rangeless = Plain(i);
  rangeless.ClampRange(Type("uchar"), Type("int"));
  EXPECT_EQ(Int(rangeless.MinValue()), 0);
  EXPECT_EQ(Int(rangeless.MaxValue()), 255);
  EXPECT_FALSE(rangeless.IsNarrowed());

  GoLinearForm ranged = Plain(i);
  // Bounds of 0 to 100 lie inside 0 to 255, so the intersection leaves them as they are and the
  // form reports itself narrowed.
  ranged.SetBounds(Value("int", 0), Value("int", 100));
  ranged.ClampRange(Type("uchar"), Type("int"));
  EXPECT_EQ(Int(ranged.MinValue()), 0);
  EXPECT_EQ(Int(ranged.MaxValue()), 100);
  EXPECT_TRUE(ranged.IsNarrowed());
}

TEST_F(LinearFormTest, ApplyAndMaterializeAgree) {
  GoLoopCounter& i = Counter("int");
  GoLinearForm form = Form(i, 3, -4);
  // 3 * 5 - 4 = 11.
  EXPECT_EQ(Int(form.Apply(Value("int", 5))), 11);
  GoExprCvm* value = Keep(form.Materialize(Maker().MakeConst(5, Type("int")), Maker()));
  // The tree is an addition even though the offset is negative, with the multiplication as its
  // second operand. Code matching on the shape depends on that order.
  EXPECT_EQ(value->Kind(), go_add);
  EXPECT_EQ(value->Op2()->Kind(), go_mul);
}

TEST_F(LinearFormTest, CopiesCloneTheFactorExpressionAndDeferItsDeletion) {
  GoLoopCounter& i = Counter("int");
  GoVar* n = Universe().Function().VarTab().NewTemporary(Type("int"));
  GoExprCvm* load = Keep(Maker().MakeLoad(Type("int"), Maker().MakeVarAddr(n, Type("int*")), nullptr));
  // The count is shared by the whole process, so only the difference from here is tested.
  const int before = GoDeferredCount();
  {
    GoLinearForm form = Plain(i);
    form.MultiplyBy(load);
    EXPECT_TRUE(form.IsSymbolic());
    // HasFactor speaks of constant factors; a factor known only as an expression shows up through
    // IsSymbolic.
    EXPECT_FALSE(form.HasFactor());
    GoLinearForm copy(form);
    // The copy has a node of its own with equal contents, so neither form depends on the other's
    // lifetime.
    EXPECT_NE(copy.Expression(), form.Expression());
    EXPECT_EQ(copy.Expression()->Compare(form.Expression()), 0);
  }
  // Both forms ended with the block above, and each left one expression to be deleted later, hence
  // two more.
  EXPECT_EQ(GoDeferredCount(), before + 2);
}

}  // namespace
