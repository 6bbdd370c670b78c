// The target's inspector over trees made through the node maker: equality of trees built
// apart, constants seen through casts only when asked, runs of one-bits, the alignment of
// symbols, of pointers loaded from them and of symbols plus offsets, and rotates.
#include "compiler_core/codegen/TtCvmInspector.h"
#include "tests/compiler_core/codegen/TreeFixture.h"

#include <gtest/gtest.h>

namespace {

constexpr int32_t kAdd = 14, kSubtract = 15, kShiftLeft = 24, kShiftRight = 25, kRotate = 29, kPlusOffset = 57;

class TtCvmInspectorTest : public TreeFixture {
protected:
  std::unique_ptr<CgCvm> Own(CgCvm* node) { return std::unique_ptr<CgCvm>(node); }
  CgCvm* Shift(int32_t kind, CgVariableLocation* x, CgCvm* amount) {
    return maker.MakeOperator(kind, byte, LoadOf(x), amount);
  }
};

TEST_F(TtCvmInspectorTest, EqualTreesComputeTheSameValueInTheSameOrder) {
  CgVariableLocation* x = Variable(byte);
  auto first = Own(maker.MakeOperator(kAdd, byte, LoadOf(x), Const(1)));
  auto same = Own(maker.MakeOperator(kAdd, byte, LoadOf(x), Const(1)));
  auto otherConstant = Own(maker.MakeOperator(kAdd, byte, LoadOf(x), Const(2)));
  auto swapped = Own(maker.MakeOperator(kAdd, byte, Const(1), LoadOf(x)));
  TtCvmInspector inspector(*first);
  EXPECT_TRUE(inspector.Equals(same.get()));
  EXPECT_FALSE(inspector.Equals(otherConstant.get()));
  EXPECT_FALSE(inspector.Equals(swapped.get()));
  EXPECT_FALSE(inspector.Equals(nullptr));
}

TEST_F(TtCvmInspectorTest, ACastConstantCountsOnlyWhenCastsAreLookedThrough) {
  auto constant = Own(Const(0x30));
  auto cast = Own(maker.MakeCast(word, Const(0x30), byte));
  auto variable = Own(LoadOf(Variable(byte)));
  int32_t value = -1;

  EXPECT_EQ(TtCvmInspector(*constant).AsConstant(false), constant.get());
  EXPECT_EQ(TtCvmInspector(*cast).AsConstant(true), cast->Op1());
  EXPECT_EQ(TtCvmInspector(*cast).AsConstant(false), nullptr);
  EXPECT_EQ(TtCvmInspector(*variable).AsConstant(true), nullptr);

  ASSERT_TRUE(TtCvmInspector(*cast).ConstantWord(true, value, 0));
  EXPECT_EQ(value, 0x30);
  value = -1;
  EXPECT_FALSE(TtCvmInspector(*cast).ConstantWord(value, 0));  // the short form takes no cast
  EXPECT_EQ(value, -1);
  ASSERT_TRUE(TtCvmInspector(*constant).ConstantWord(value, 0));
  EXPECT_EQ(value, 0x30);
}

TEST_F(TtCvmInspectorTest, BitRunsAreFoundAnywhereInTheConstant) {
  struct Case {
    int32_t constant;
    bool run;
    int width, shift;
  } cases[] = {{0xf0, true, 4, 4}, {0x0f, true, 4, 0}, {0x80, true, 1, 7}, {0xff, true, 8, 0},
               {0x50, false, 0, 0}, {0, false, 0, 0}};
  for (const Case& c : cases) {
    auto constant = Own(Const(c.constant));
    int width = -1, shift = -1;
    const bool run = TtCvmInspector(*constant).IsBitRun(width, shift);
    EXPECT_EQ(run, c.run) << c.constant;
    if (c.run) {
      EXPECT_EQ(std::make_pair(width, shift), std::make_pair(c.width, c.shift)) << c.constant;
    }
    EXPECT_EQ(TtCvmInspector(*constant).IsBitRun(), c.run) << c.constant;
  }
  auto cast = Own(maker.MakeCast(word, Const(0x0c), byte));
  EXPECT_FALSE(TtCvmInspector(*cast).IsBitRun());
  EXPECT_TRUE(TtCvmInspector(*cast).IsBitRun(true));
}

TEST_F(TtCvmInspectorTest, AlignmentOfSymbolsLoadedPointersAndOffsets) {
  CgVariableLocation* aligned = Variable(byte, 4);
  CgVariableLocation* pointer = Variable(word->PointerTo());
  unsigned alignment = 0;

  auto address = Own(AddressOf(aligned));
  ASSERT_TRUE(TtCvmInspector(*address).Alignment(alignment));
  EXPECT_EQ(alignment, 4u);

  // Loading the pointer gives an address aligned as what it points to, not as the pointer.
  auto loaded = Own(LoadOf(pointer));
  ASSERT_TRUE(TtCvmInspector(*loaded).Alignment(alignment));
  EXPECT_EQ(alignment, word->Alignment());

  struct Case {
    int32_t offset;
    unsigned alignment;
  } cases[] = {{0, 4}, {1, 1}, {2, 2}, {6, 2}, {8, 4}};
  for (const Case& c : cases) {
    auto sum = Own(maker.MakeOperator(kPlusOffset, byte->PointerTo(), AddressOf(aligned), Const(c.offset)));
    ASSERT_TRUE(TtCvmInspector(*sum).Alignment(alignment)) << c.offset;
    EXPECT_EQ(alignment, c.alignment) << c.offset;
  }

  alignment = 99;
  auto other = Own(maker.MakeOperator(kAdd, byte->PointerTo(), AddressOf(aligned), Const(2)));
  EXPECT_FALSE(TtCvmInspector(*other).Alignment(alignment));
  EXPECT_EQ(alignment, 99u);
}

TEST_F(TtCvmInspectorTest, RotatesShiftOneValueBothWaysByTheWidth) {
  CgVariableLocation* x = Variable(byte);
  CgVariableLocation* y = Variable(byte);
  CgVariableLocation* n = Variable(byte);
  auto constants = Own(maker.MakeOperator(kRotate, byte, Shift(kShiftLeft, x, Const(3)), Shift(kShiftRight, x, Const(5))));
  EXPECT_TRUE(TtCvmInspector(*constants).IsRotate(8));
  EXPECT_FALSE(TtCvmInspector(*constants).IsRotate(16));

  // x << n combined with x >> (8 - n), in either operand order.
  auto variable = Own(maker.MakeOperator(kRotate, byte,
                                         Shift(kShiftRight, x, maker.MakeOperator(kSubtract, byte, Const(8), LoadOf(n))),
                                         Shift(kShiftLeft, x, LoadOf(n))));
  EXPECT_TRUE(TtCvmInspector(*variable).IsRotate(8));

  auto twoValues = Own(maker.MakeOperator(kRotate, byte, Shift(kShiftLeft, x, Const(3)), Shift(kShiftRight, y, Const(5))));
  EXPECT_FALSE(TtCvmInspector(*twoValues).IsRotate(8));
  auto notRotate = Own(maker.MakeOperator(kAdd, byte, Shift(kShiftLeft, x, Const(3)), Shift(kShiftRight, x, Const(5))));
  EXPECT_FALSE(TtCvmInspector(*notRotate).IsRotate(8));
}

}  // namespace
