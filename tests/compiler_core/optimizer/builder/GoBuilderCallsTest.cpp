// Calls beyond the plain ones: what a call carries besides its arguments, virtual calls
// through a computed callee, forwarding the function's own parameters; member access and
// the exception switch.
#include "compiler_core/optimizer/debug/DiStep.h"
#include "compiler_core/optimizer/ir/GoAccessNodes.h"
#include "tests/compiler_core/optimizer/builder/BuilderFixture.h"

namespace {

// A parameter with a type, so that it can be loaded.
class Parameter : public NamedSymbol {
public:
  Parameter(std::string name, PaType* type) : NamedSymbol(std::move(name)), type_(type) {}
  PaType* Type() const override { return type_; }

private:
  PaType* type_;
};

class Calls : public BuilderFixture {
protected:
  GoBuildValue callee() { return builder.FunctionAddress(&g, type("int*")); }

  NamedSymbol g{"g"};
};

TEST_F(Calls, ACallCarriesItsCalleesAndLandingLabel) {
  GoBuildList landing = builder.Label();
  GoCallExtras extras;
  extras.attribute = 3;
  extras.landing = landing.roots.Head();
  GoBuildValue call = builder.PlainCall(nullptr, type("int"), callee(), GoBuildArgs(0), extras);
  const GoCallCvm* node = call.node->AsCall(go_any_kind);
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->LinkedRoot(), landing.roots.Head());
  EXPECT_EQ(node->CallFlag(), 3);
  EXPECT_TRUE(call.pendingCalls.empty());
  delete call.node;
  text(landing);
}

TEST_F(Calls, AVirtualCallThroughAComputedCalleeHasAVirtualCallPoint) {
  GoBuildValue call = builder.VirtualCallThrough(nullptr, type("int"), callee(), GoBuildArgs(0), &g, DiSourceRange());
  ASSERT_EQ(call.pendingCalls.size(), 1u);
  EXPECT_EQ(call.pendingCalls[0]->Kind(), di_call_virtual);
  GoBuildList statement = builder.ExpressionStatement(std::move(call), DiSourceRange(), di_expression);
  EXPECT_EQ(text(statement), "sync Expression\nexpr (fcall int (funcaddr int* g) (argend void))\n");
}

TEST_F(Calls, AForwardingCallPassesTheParametersInTheirOrder) {
  Parameter first("a", type("int"));
  Parameter second("b", type("long"));
  builder.RegisterParameter(&first);
  builder.RegisterParameter(&second);
  EXPECT_FALSE(builder.HasForwardingCall());
  GoBuildValue call = builder.ForwardCall(callee(), type("int"));
  EXPECT_TRUE(builder.HasForwardingCall());
  EXPECT_TRUE(call.pendingCalls.empty());
  // The outermost argument cell holds the first parameter.
  const GoExprCvm* arguments = call.node->Op2();
  ASSERT_NE(arguments, nullptr);
  EXPECT_EQ(universe.NameOf(arguments->Op2()->Type()), "int");
  EXPECT_EQ(universe.NameOf(arguments->Op1()->Op2()->Type()), "long");
  EXPECT_EQ(arguments->Op1()->Op1()->Kind(), go_arg_end);
  delete call.node;
}

TEST_F(Calls, MembersAreAddressedFromTheBaseByTheirOffset) {
  GoBuildValue member = builder.FieldLoad(type("int"), 2, type("long"), address("long*"));
  ASSERT_EQ(member.node->Kind(), go_load);
  const GoExprCvm* field = member.node->Op1();
  EXPECT_EQ(GoIrPrintExpr(field, universe), "(fieldaddr int* (varaddr long* v1) (const int 2))");
  GoBuildValue bits = builder.BitFieldOfValue(type("uint"), 3, 1, 0, type("long"), address("long*"));
  EXPECT_EQ(bits.node->Kind(), go_bit_of_value);
  EXPECT_EQ(bits.node->Op1()->Kind(), go_load);
  delete member.node;
  delete bits.node;
}

TEST_F(Calls, TheExceptionSwitchComesBeforeItsRegionsAndHandlers) {
  const DiSourceRange line4{DiSourcePosition(4, 1, nullptr)};
  GoBuildList regions = builder.ExpressionStatement(constant(1, "int"), DiSourceRange(), di_expression);
  GoBuildList handlers = builder.ExpressionStatement(constant(2, "int"), DiSourceRange(), di_expression);
  GoBuildList list = builder.ExceptionSwitch(true, false, line4, std::move(regions), std::move(handlers));
  ASSERT_EQ(list.statements.size(), 1u);
  EXPECT_EQ(list.statements[0]->Kind(), di_switch);
  GoRootCvm* exceptionSwitch = list.roots.Head()->Next();
  ASSERT_EQ(exceptionSwitch->Kind(), go_exception_switch);
  EXPECT_TRUE(exceptionSwitch->AsExceptionSwitch()->IsTryStatement());
  EXPECT_FALSE(exceptionSwitch->AsExceptionSwitch()->HasFallThrough());
  EXPECT_EQ(exceptionSwitch->Next()->Kind(), go_root_expr);
  EXPECT_EQ(exceptionSwitch->Next()->Next()->Kind(), go_root_expr);
}

}  // namespace
