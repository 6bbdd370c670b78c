// The question objects a target asks back about a conditional or a boolean it is offered.
#include "compiler_core/optimizer/adapter/GoCvmAdapterBoolQuery.h"
#include "compiler_core/optimizer/adapter/GoCvmAdapterQMarkQuery.h"
#include "compiler_core/optimizer/ir/GoAccessNodes.h"
#include "tests/compiler_core/optimizer/ir/IrFixture.h"
#include "tests/support/ConsoleStop.h"

#include <gmock/gmock.h>

#include <memory>
#include <vector>

namespace {

// Builds small expression trees by hand, wraps them in adapters and checks what the two query
// objects answer about them. The fixture's helpers make loads, compares and numbered nodes over
// the variables x_ and y_; a finished tree goes through Keep, which holds it until the test ends.
// The conditional's questions take a condition and its two arms, and report a detail such as
// inversion or sign through an out parameter. The boolean's question takes one tree and answers
// its largest shift count, which the generic target control then uses to decide on splitting.
class GoQuestionQueriesTest : public IrFixture {
protected:
  // Owns every node a test makes; a node handed to a parent is owned through it.
  GoExprCvm* Keep(GoExprCvm* node) {
    // Takes ownership, so pass the root of a tree once: a node that already has a parent, or was
    // kept before, would be deleted twice.
    kept_.emplace_back(node);
    return node;
  }
  // The load comes back unowned; the caller hands it to a parent or to Keep, and makes a new one
  // for each use.
  GoExprCvm* Load(GoVar* variable) { return maker.MakeLoad(sint, address_of(variable), nullptr); }
  // A value numbering left on a node.
  static GoExprCvm* Numbered(GoExprCvm* node, uint32_t number) {
    node->SetAttributes(number);
    return node;
  }
  // The kept compare owns a and b, so they must arrive fresh and not through Keep.
  GoExprCvm* Compare(int32_t kind, GoExprCvm* a, GoExprCvm* b) {
    return Keep(maker.MakeCompareTyped(kind, sint, a, b));
  }
  static GoCvmAdapter A(const GoExprCvm* node) { return GoCvmAdapter(node); }

  GoVar* x_ = temporary();
  GoVar* y_ = temporary();
  GoCvmAdapterQMarkQuery qmark_{function};
  GoCvmAdapterBoolQuery bools_{function};

private:
  std::vector<std::unique_ptr<GoExprCvm>> kept_;
};

TEST_F(GoQuestionQueriesTest, BooleanSelectsNeedACompareAndTheConstantsOneAndZero) {
  struct Case {
    bool compare;
    int64_t onTrue;
    int64_t onFalse;
    bool answer;
    uint8_t invert;
  };
  // With a compare as condition, c ? 1 : 0 is the compare itself and c ? 0 : 1 its inverse. Arms 2
  // and 0, or two equal arms, are refused, and so is a bare load as condition even with arms 1 and
  // 0.
  for (const Case& c : {Case{true, 1, 0, true, 0}, Case{true, 0, 1, true, 1}, Case{true, 2, 0, false, 0},
                        Case{true, 1, 1, false, 0}, Case{false, 1, 0, false, 0}}) {
    GoExprCvm* condition = c.compare ? Compare(go_lt, Load(x_), Load(y_)) : Keep(Load(x_));
    GoExprCvm* a = Keep(constant(c.onTrue, sint));
    GoExprCvm* b = Keep(constant(c.onFalse, sint));
    // Starts at neither 0 nor 1, so an accepted select that left it unwritten would fail the check
    // below.
    uint8_t invert = 9;
    EXPECT_EQ(qmark_.IsBooleanSelect(A(condition), A(a), A(b), &invert), c.answer) << c.onTrue << c.onFalse;
    if (c.answer) {
      EXPECT_EQ(invert, c.invert);
    }
  }
}

TEST_F(GoQuestionQueriesTest, MinimaAndMaximaByValueNumbersOrByLoadedLocations) {
  struct Case {
    int32_t kind;
    bool swapped;
    int32_t classification;
  };
  // Classification 1 is the minimum, 2 the maximum, 0 neither. x < y ? x : y gives 1 and swapping
  // the arms gives 2; under >= the two trade places. The other four compare kinds are expected to
  // give 0 whatever the arms.
  const std::vector<Case> cases = {{go_lt, false, 1}, {go_lt, true, 2},  {go_ge, false, 2}, {go_ge, true, 1},
                                   {go_gt, false, 0}, {go_le, false, 0}, {go_eq, false, 0}, {go_ne, true, 0}};
  for (const Case& c : cases) {
    // Plain values: only their numbers tie them to the compare.
    GoExprCvm* p = Numbered(maker.MakeBinary(go_add, Load(x_), constant(1, sint)), 7);
    GoExprCvm* q = Numbered(maker.MakeBinary(go_add, Load(y_), constant(1, sint)), 8);
    GoExprCvm* plain = Compare(c.kind, p, q);
    // The arms add 2 where the compare's operands add 1, so the trees differ and a match can come
    // from the numbers 7 and 8 alone.
    GoExprCvm* first = Keep(Numbered(maker.MakeBinary(go_add, Load(x_), constant(2, sint)), 7));
    GoExprCvm* second = Keep(Numbered(maker.MakeBinary(go_add, Load(y_), constant(2, sint)), 8));
    const GoExprCvm* a = c.swapped ? second : first;
    const GoExprCvm* b = c.swapped ? first : second;
    EXPECT_EQ(GoClassifyMinMax(*plain->AsCmp(go_any_kind), *a, *b), c.classification) << c.kind << c.swapped;
    // The adapter questions must agree with the direct classification: a 0 makes both of them
    // false.
    EXPECT_EQ(qmark_.IsMinimum(A(plain), A(a), A(b)), c.classification == 1);
    EXPECT_EQ(qmark_.IsMaximum(A(plain), A(a), A(b)), c.classification == 2);
    // Loads of the same locations, the compare's through conversions and without numbers.
    GoExprCvm* loaded = Compare(c.kind, maker.MakeUnary(maker.MakeUnary(Load(x_), slong, 1), slong, 1),
                                maker.MakeUnary(Load(y_), slong, 1));
    // The arms are bare loads, while in the compare x sits under two conversions and y under one,
    // so the match has to see through conversions of differing depth.
    GoExprCvm* lx = Keep(Load(x_));
    GoExprCvm* ly = Keep(Load(y_));
    EXPECT_EQ(GoClassifyMinMax(*loaded->AsCmp(go_any_kind), c.swapped ? *ly : *lx, c.swapped ? *lx : *ly),
              c.classification)
        << c.kind << c.swapped;
  }
  // Loads of other locations are neither, though the shapes fit.
  GoExprCvm* compare = Compare(go_lt, Load(x_), Load(y_));
  // The first arm does load x, but the second loads a fresh variable: one matching arm is not
  // enough.
  EXPECT_EQ(GoClassifyMinMax(*compare->AsCmp(go_any_kind), *Keep(Load(x_)), *Keep(Load(temporary()))), 0);
}

TEST_F(GoQuestionQueriesTest, AbsoluteValuesAndDifferences) {
  // x < k ? -x : x and x >= k ? x : -x.
  struct Case {
    int32_t kind;
    int64_t bound;
    bool negateTrue;
    bool answer;
    int32_t which;
  };
  // The bound 1 still works under <, because the one value it adds is x = 0 and -0 is 0; with the
  // bound 2, x = 1 would give -1. Negating the wrong arm yields -|x| and is refused. An accepted
  // case reports 2 when the true arm is the negated one and 1 when it is the false arm.
  for (const Case& c : {Case{go_lt, 0, true, true, 2}, Case{go_lt, 1, true, true, 2}, Case{go_ge, 0, false, true, 1},
                        Case{go_lt, 2, true, false, 0}, Case{go_ge, 0, true, false, 0}, Case{go_lt, 0, false, false, 0},
                        Case{go_gt, 0, true, false, 0}, Case{go_le, 0, true, false, 0}, Case{go_eq, 0, true, false, 0},
                        Case{go_ne, 0, true, false, 0}}) {
    GoExprCvm* condition = Compare(c.kind, Load(x_), constant(c.bound, sint));
    // Negation is a binary node with a null second operand.
    GoExprCvm* negated = Keep(maker.MakeBinary(go_negate, Load(x_), nullptr));
    GoExprCvm* plain = Keep(Load(x_));
    int32_t which = 0;
    EXPECT_EQ(
        qmark_.IsAbsolute(A(condition), A(c.negateTrue ? negated : plain), A(c.negateTrue ? plain : negated), &which),
        c.answer)
        << c.kind << " " << c.bound;
    if (c.answer) {
      EXPECT_EQ(which, c.which);
    }
  }
  // (x - y) >= 0 ? (x - y) : (y - x), and x >= y ? x - y : y - x with its negation under <.
  auto difference = [&](GoVar* a, GoVar* b) { return Keep(maker.MakeBinary(go_sub, Load(a), Load(b))); };
  int32_t which = 0;
  // The tested difference and the arms are separate trees, so they have to be recognised as equal
  // by content and not by address.
  GoExprCvm* signTest = Compare(go_ge, maker.MakeBinary(go_sub, Load(x_), Load(y_)), constant(0, sint));
  EXPECT_TRUE(qmark_.IsAbsolute(A(signTest), A(difference(x_, y_)), A(difference(y_, x_)), &which));
  EXPECT_EQ(which, 1);
  // Neither arm is the reverse of the other here, so the sign test alone does not make an absolute
  // value.
  EXPECT_FALSE(qmark_.IsAbsolute(A(signTest), A(difference(x_, y_)), A(difference(x_, y_)), &which));
  // Both arm orders are accepted, and the flag tells the sign. With x = 5 and y = 3, x >= y ? x -
  // y : y - x is 2 and leaves the flag 0; swapped arms give -2 and set it. Under < the same two
  // orders give -2 and 2, so the flag flips.
  for (int32_t kind : {go_ge, go_lt}) {
    uint8_t negated = 9;
    GoExprCvm* order = Compare(kind, Load(x_), Load(y_));
    EXPECT_TRUE(qmark_.IsAbsoluteDifference(A(order), A(difference(x_, y_)), A(difference(y_, x_)), &negated));
    EXPECT_EQ(negated, kind == go_lt);
    EXPECT_TRUE(qmark_.IsAbsoluteDifference(A(order), A(difference(y_, x_)), A(difference(x_, y_)), &negated));
    EXPECT_EQ(negated, kind == go_ge);
  }
  uint8_t negated = 0;
  // Equality does not say which operand is larger, so the same arms are refused.
  GoExprCvm* equal = Compare(go_eq, Load(x_), Load(y_));
  EXPECT_FALSE(qmark_.IsAbsoluteDifference(A(equal), A(difference(x_, y_)), A(difference(y_, x_)), &negated));
}

TEST_F(GoQuestionQueriesTest, LargestShiftCounts) {
  GoExprCvm* twoShifts = Keep(maker.MakeBinary(go_or, maker.MakeBinary(go_shl, Load(x_), constant(3, sint)),
                                               maker.MakeBinary(go_shr, Load(y_), constant(5, sint))));
  GoExprCvm* variable = Keep(maker.MakeBinary(go_add, maker.MakeBinary(go_shr, Load(y_), constant(9, sint)),
                                              maker.MakeBinary(go_shl, Load(x_), Load(y_))));
  GoExprCvm* none = Keep(maker.MakeBinary(go_and, Load(x_), constant(8, sint)));
  // The larger of the counts 3 and 5 wins, whichever side of the or it is on.
  EXPECT_EQ(bools_.LargestShiftCount(A(twoShifts)), 5);
  // A count that is not a constant makes the answer 999, unknown, and outweighs the known 9 beside
  // it.
  EXPECT_EQ(bools_.LargestShiftCount(A(variable)), 999);
  // The constant 8 belongs to an and, not to a shift, so it does not count; an empty adapter gives
  // 0 as well.
  EXPECT_EQ(bools_.LargestShiftCount(A(none)), 0);
  EXPECT_EQ(bools_.LargestShiftCount(GoCvmAdapter()), 0);
  // Counts outside what the answer holds read as unknown.
  for (int64_t count : {-1, 999, 30000})
    EXPECT_EQ(bools_.LargestShiftCount(A(Keep(maker.MakeBinary(go_shl, Load(x_), constant(count, sint))))), 999)
        << count;
  // What the generic control makes of them: a branch is worth it where there is a shift.
  GoTargetControl control;
  EXPECT_TRUE(control.SplitsBooleanStore(A(twoShifts), bools_));
  // An unknown count is treated as a shift too: 999 splits just as 5 does, and 0 does not.
  EXPECT_TRUE(control.SplitsBooleanTest(A(variable), bools_));
  EXPECT_FALSE(control.SplitsBooleanStore(A(none), bools_));
  EXPECT_FALSE(control.SplitsBooleanTest(A(none), bools_));
}

TEST_F(GoQuestionQueriesTest, EachObjectAnswersOnlyItsOwnQuestions) {
  GoExprCvm* compare = Compare(go_lt, Load(x_), Load(y_));
  uint8_t invert = 0;
  // A question put to the wrong object ends in a stop with this report, not in a false or a zero
  // that a target could take for an answer.
  EXPECT_THAT(StopReport([&] { bools_.IsBooleanSelect(A(compare), A(compare), A(compare), &invert); }),
              testing::HasSubstr("Illegal question now."));
  EXPECT_THAT(StopReport([&] { qmark_.LargestShiftCount(A(compare)); }), testing::HasSubstr("Illegal question now."));
}

}  // namespace
