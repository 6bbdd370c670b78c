// The operator numbering in both directions and the node adapter's view of a small tree.
#include "compiler_core/optimizer/adapter/GoCvmAdapter.h"
#include "compiler_core/optimizer/adapter/GoCvmOperators.h"
#include "tests/compiler_core/optimizer/ir/IrFixture.h"
#include "tests/support/ConsoleStop.h"

#include <gmock/gmock.h>

#include <memory>

namespace {

TEST(GoCvmOperators, TargetOperatorsLeadBackToTheirKinds) {
  const int32_t reachable[] = {4,  7,  16, 17, 18, 21, 22, 23, 24, 25, 26, 27, 28,
                               29, 33, 34, 35, 45, 46, 53, 54, 55, 56, 57, 58};
  for (int32_t kind : reachable) EXPECT_EQ(GoCvmOperatorToKind(GoKindToCvmOperator(kind)), kind) << kind;
  struct Case {
    int32_t kind, op;
  };
  for (Case c : {Case{0, 0}, Case{7, 8}, Case{8, 7}, Case{9, 93}, Case{18, 16}, Case{19, 17}, Case{27, 25},
                 Case{43, 39}, Case{51, 48}, Case{52, 49}, Case{59, 57}, Case{83, 63}, Case{88, 65}, Case{95, 92}})
    EXPECT_EQ(GoKindToCvmOperator(c.kind), c.op) << c.kind;
}

TEST(GoCvmOperators, KindsWithoutOperatorStop) {
  for (int32_t kind : {12, 47, 85, 91, 92, 96, -1})
    EXPECT_THAT(StopReport([&] { GoKindToCvmOperator(kind); }), testing::HasSubstr(InternalErrorReport("Illegal CVM (" + std::to_string(kind) + ")")));
  for (int32_t op : {0, 17, 39, 48})
    EXPECT_THAT(StopReport([&] { GoCvmOperatorToKind(op); }), testing::HasSubstr(InternalErrorReport("Illegal CVM (" + std::to_string(op) + ")")));
}

class GoCvmAdapterTest : public IrFixture {};

TEST_F(GoCvmAdapterTest, VariableAddressesTakeTheirOperatorFromTheFlag) {
  std::unique_ptr<GoVarAddrCvm> address(address_of(temporary()));
  address->SetFlag(1);
  EXPECT_EQ(GoCvmAdapter(address.get()).Operator(), 43);
  address->SetFlag(0);
  EXPECT_EQ(GoCvmAdapter(address.get()).Operator(), 40);
}

TEST_F(GoCvmAdapterTest, OperandsParentsAndConstants) {
  GoConstCvm* big = constant(-2, slong);
  GoExprCvm* sum = maker.MakeBinaryTyped(go_add, slong, big, constant(2, slong));
  std::unique_ptr<GoExprCvm> root(maker.MakeBinaryTyped(go_mul, slong, sum, constant(3, slong)));
  GoCvmAdapter adapter(sum);
  EXPECT_EQ(adapter.Operator(), 14);
  EXPECT_TRUE(adapter.Type()->IsSame(slong));
  EXPECT_EQ(adapter.Op1(false).Node(), big);
  EXPECT_EQ(adapter.Op1(false).Constant(0), -2);
  EXPECT_EQ(adapter.Op1(false).Constant(1), -1);
  EXPECT_EQ(adapter.Parent(false).Node(), root.get());
  EXPECT_TRUE(adapter.IsFirstOperandOfParent(false));
  EXPECT_FALSE(adapter.IsSecondOperandOfParent(false));
  EXPECT_TRUE(adapter.Op2(false).IsSecondOperandOfParent(false));
  EXPECT_FALSE(GoCvmAdapter(root.get()).HasParent(false));
  EXPECT_THAT(StopReport([&] { GoCvmAdapter(root.get()).Parent(false); }), testing::HasSubstr("Internal error: [GoCvmAdapter::Parent]: no parent"));
  EXPECT_THAT(StopReport([&] { GoCvmAdapter(big).Op1(false); }), testing::HasSubstr("Internal error: [GoCvmAdapter::Op1]: no op1"));
  EXPECT_THAT(StopReport([&] { adapter.Constant(0); }), testing::HasSubstr("Internal error: [GoCvmAdapter::Constant]: not a constant"));
  EXPECT_THAT(StopReport([&] { adapter.FunctionType(); }), testing::HasSubstr("Internal error: [GoCvmAdapter::FunctionType]: not a call"));
  EXPECT_THAT(StopReport([&] { adapter.InlineAsmArgInfo(); }),
              testing::HasSubstr("Internal error: [GoCvmAdapter::InlineAsmArgInfo]: not an assembler argument"));
}

// An operand's text names what the statement wrote of it: position, name, direction,
// constraint and the operand it is tied to.
TEST_F(GoCvmAdapterTest, AnAssemblerArgumentAnswersItsOperandText) {
  struct Case {
    GoAsmOperand operand;
    const char* text;
  };
  const Case cases[] = {
      {{true, false, false, 0, "r", "", -1, false, false, {}}, "0: In \"r\""},
      {{false, true, false, 1, "=&a", "out", -1, true, false, {}}, "1: [out] Out EarlyClobber \"=&a\""},
      {{true, false, false, 2, "0", "", 1, false, false, {}}, "2: In \"0\" (same as 1)"},
      {{false, false, false, 3, "x", "", -1, false, true, {}}, "3: Clobber \"x\""},
  };
  for (const Case& c : cases) {
    std::unique_ptr<GoAsmArgCvm> argument(maker.MakeAsmArg(sint, maker.MakeAsmListEnd(), constant(1, sint), c.operand));
    EXPECT_EQ(GoCvmAdapter(argument.get()).InlineAsmArgInfo(), c.text);
  }
}

}  // namespace
