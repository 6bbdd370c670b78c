// Immediate operands of constant nodes: the width is the node type's, the value is extended
// from it with the type's sign, and the handle lives in the handle pool until released.
#include "compiler_core/stm8/model/TaOp.h"
#include "tests/compiler_core/stm8/cgen/TaCodeGeneratorFixture.h"

#include "tests/support/ConsoleStop.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

namespace {

class TaConstantOperandTest : public TaCodeGeneratorFixture {};

TEST_F(TaConstantOperandTest, WidthAndValueFollowTheNodeType) {
  struct Case {
    PaType* type;
    uint64_t bits;
    TaOp expected;
  } cases[] = {
      {Char(), 0x7f, TaOp::MakeImm(8, 0x7f)},
      {Int(), 0x1234, TaOp::MakeImm(16, 0x1234)},
      {Int(), 0xffff, TaOp::MakeImm(16, -1)},                      // signed: extended with its sign
      {integer(ik_unsigned_int), 0xffff, TaOp::MakeImm(16, 0xffff)},  // unsigned: stays positive
      {Long(), 0x80000000, TaOp::MakeImm(32, INT32_MIN)},
      {integer(ik_unsigned_long), 0x80000000, TaOp::MakeImm(32, 0x80000000)},
      {integer(ik_unsigned_char), 0x1ff, TaOp::MakeImm(8, 0xff)},  // bits above the width are dropped
  };
  for (const Case& c : cases) {
    std::unique_ptr<TaOp> op(TaOp::FromConstantNode(*Kept(Const(c.type, c.bits))));
    ASSERT_NE(op, nullptr);
    EXPECT_TRUE(*op == c.expected) << std::hex << c.bits << " got " << op->ToText();
    EXPECT_EQ(op->SizeInBits(), c.expected.SizeInBits());
  }
}

TEST_F(TaConstantOperandTest, HandlesStillHeldAreReleasedAtTheFunctionsEnd) {
  TaOp* op = TaOp::FromConstantNode(*Kept(Const(Int(), 5)));
  EXPECT_FALSE(op->IsEmpty());
  TaOp::ReleaseHeapHandles();
  EXPECT_TRUE(op->IsEmpty());
  delete op;
}

TEST_F(TaConstantOperandTest, AnythingButAConstantIsAnInternalError) {
  CgCvm* sum = Kept(maker.MakeOperator(14, Int(), Const(Int(), 1), Const(Int(), 2)));
  EXPECT_THAT(StopReport([&] { TaOp::FromConstantNode(*sum); }), testing::HasSubstr("not a constant node"));
}

}  // namespace
