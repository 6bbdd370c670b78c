// The optimizer's small queries on hand-made IR and values.
#include "tests/compiler_core/optimizer/output/OutputFixture.h"

#include "compiler_core/optimizer/ir/GoExprNodes.h"
#include "compiler_core/optimizer/ir/GoVarTab.h"
#include "compiler_core/optimizer/output/GoQueries.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"
#include "compiler_core/util/scalar/SsValue.h"

namespace {

using OptimizerQueries = OutputFixture;

TEST_F(OptimizerQueries, AnAddressIsDirectOnlyWhereItIsConsumedAsOne) {
  struct Case {
    const char* statement;
    bool direct;
  };
  // In each statement the address asked about is the variable address of v2.
  const Case cases[] = {
      {"expr (load int var=v1 off=0 (varaddr int* v2))", true},
      {"expr (load int (addradd int* (varaddr int* v2) (const int 2)))", true},
      {"expr (store int var=v1 off=0 (varaddr int* v2) (const int 1))", true},
      {"expr (store int* var=v1 off=0 (varaddr int** v1) (varaddr int* v2))", false},
      {"return (varaddr int* v2)", false},
      {"expr (add int (conv int (varaddr int* v2)) (const int 1))", false},
  };
  for (const Case& c : cases) {
    GoRootCvm* root = Read(std::string(c.statement) + "\n");
    const GoExprCvm* address = nullptr;
    for (const GoExprCvm* node = root->Op1()->FirstLeaf(); node; node = node->PostOrderNext())
      if (const GoVarAddrCvm* variable = node->AsVarAddr(); variable && variable->Variable()->CommonPart()->Serial() == 2)
        address = node;
    ASSERT_NE(address, nullptr) << c.statement;
    EXPECT_EQ(GoIsDirectAccessAddress(*address), c.direct) << c.statement;
  }
}

TEST_F(OptimizerQueries, AccessTargetsMatchTheirBaseOffsetAndPointedToPart) {
  GoRootCvm* root = Read("expr (load int (addradd int* (load int* var=v1 off=0 (varaddr int** v1)) (const int 2)))\n");
  GoAccessTargetList targets;
  targets.AddAccess(*root->Op1());
  ASSERT_EQ(targets.Targets().size(), 1u);
  const GoVar* pointer = universe.Function().VarTab().BySerial(1);
  PaType* pointerType = universe.TypeNamed("int*");
  PaType* value = universe.TypeNamed("int");
  EXPECT_TRUE(targets.Contains(pointer, 0, pointerType, 2, value));
  EXPECT_FALSE(targets.Contains(pointer, 0, pointerType, 4, value));
  // Without a pointed-to type, what lies behind the pointer does not matter.
  EXPECT_TRUE(targets.Contains(pointer, 0, pointerType, 4, nullptr));
  EXPECT_FALSE(targets.Contains(pointer, 1, pointerType, 2, nullptr));
}

TEST_F(OptimizerQueries, ScalarsConvertToTheDoubleOfTheirValue) {
  PaType* integer = universe.TypeNamed("long");
  for (int64_t number : {0LL, 1LL, -5LL, 123456789LL, -2147483648LL}) {
    SsValue value = SsValue::Zero(*integer->SsType());
    value.AssignS64(number);
    EXPECT_EQ(GoValueToDouble(value), double(number)) << number;
  }
  const SsValue half = SsValue::FromText(*universe.TypeNamed("float")->SsType(), "0.5");
  EXPECT_EQ(GoValueToDouble(half), 0.5);
  const SsValue tenth = SsValue::FromText(*universe.TypeNamed("float")->SsType(), "0.1");
  EXPECT_EQ(GoValueToDouble(tenth), double(0.1f));
}

}  // namespace
