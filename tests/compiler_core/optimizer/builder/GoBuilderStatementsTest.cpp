// Statements as the builder lays them out: debug statements and sync nodes, call points that
// wait for a statement, loops and conditionals with their labels, statement expressions, and
// what a scope learns from the lists added to it.
#include "compiler_core/parser/tqf_specific/debug/DiBlock.h"
#include "compiler_core/parser/tqf_specific/debug/DiStep.h"
#include "compiler_core/optimizer/ir/GoPragma.h"
#include "compiler_core/optimizer/scopes/GoScope.h"
#include "compiler_core/parser/tqf_specific/objects/PaTypeToOther.h"
#include "compiler_core/util/scalar/SsIntegralType.h"
#include "tests/compiler_core/optimizer/builder/BuilderFixture.h"
#include "tests/compiler_core/optimizer/ir/AsmOperands.h"
#include "tests/support/ConsoleStop.h"

#include <gmock/gmock.h>

#include <sstream>

namespace {

class Statements : public BuilderFixture {
protected:
  // A call of g with no arguments; its call point waits for a statement.
  GoBuildValue call() {
    // The callee's type is passed as null, which is why these calls print "(funcaddr void g)" and
    // not a pointer type as in the other call tests.
    return builder.DirectCall(nullptr, type("int"), builder.FunctionAddress(&callee, nullptr), GoBuildArgs(0),
                              &callee, nullptr, DiSourceRange());
  }
  static std::string Dumped(const DiStep& step) {
    std::ostringstream out;
    step.Dump(out, false);
    return out.str();
  }

  NamedSymbol callee{"g"};
  // A range with a real position: statements built with it get a debug statement and a sync node
  // even when no call waits.
  const DiSourceRange line3{DiSourcePosition(3, 1, nullptr)};
};

// A debug statement is made when there is a range or a waiting call. With neither, the list holds
// the bare expression and no sync node.
TEST_F(Statements, ANullRangeMakesADebugStatementOnlyForWaitingCalls) {
  GoBuildList quiet = builder.ExpressionStatement(constant(1, "int"), DiSourceRange(), di_expression);
  EXPECT_TRUE(quiet.statements.empty());
  EXPECT_EQ(text(quiet), "expr (const int 1)\n");

  GoBuildValue value = call();
  // The call point is fetched before the value is moved into the statement, since the pending list
  // is handed over with it.
  DiCallPoint* point = value.pendingCalls.at(0);
  GoBuildList called = builder.ExpressionStatement(std::move(value), DiSourceRange(), di_expression);
  ASSERT_EQ(called.statements.size(), 1u);
  // The link is checked from the call point's side: making the statement sets it as the point's
  // owner, and the list's pending calls are then empty.
  EXPECT_EQ(point->Statement(), called.statements[0]);
  EXPECT_TRUE(called.pendingCalls.empty());
  EXPECT_EQ(text(called), "sync Expression\nexpr (fcall int (funcaddr void g) (argend void))\n");
}

// PlainExpression makes no debug statement, so the call point goes on waiting in the list until a
// list with a statement takes it in.
TEST_F(Statements, PlainExpressionsPassTheirCallsOn) {
  GoBuildList list = builder.PlainExpression(call());
  EXPECT_TRUE(list.statements.empty());
  ASSERT_EQ(list.pendingCalls.size(), 1u);
  GoBuildList statement = builder.ExpressionStatement(constant(2, "int"), line3, di_expression);
  // The receiving list already has a statement from line3, so the one waiting call is attached on
  // appending and none is left pending.
  statement.AppendList(std::move(list));
  EXPECT_EQ(statement.pendingCalls.size(), 0u);
}

// Arguments must be added in source order. The int, added first, becomes the outer cell, whose
// first operand holds the long cell, which in turn ends in argend.
TEST_F(Statements, ArgumentsChainWithTheFirstAddedOutermost) {
  GoBuildArgs arguments(2);
  arguments.Add(constant(1, "int"));
  arguments.Add(constant(2, "long"));
  GoBuildValue result = builder.PlainCall(nullptr, type("int"), builder.FunctionAddress(&callee, nullptr),
                                          std::move(arguments));
  EXPECT_TRUE(result.pendingCalls.empty());
  EXPECT_EQ(text(result), "(fcall int (funcaddr void g) (arg int (arg long (argend void) (const long 2)) (const int 1)))");
}

TEST_F(Statements, AssemblerOperandsChainLikeArgumentsWithTheirTypes) {
  // The assembler node keeps a pointer to this record and does not copy it, so the record has to
  // outlive the node.
  const GoAsmRecord record{"nop", 1, 0, {}};
  GoBuildAsmOperands operands(3);
  operands.Add(address("long*"), AsmOperand(false, true, true));
  operands.Add(constant(2, "int"), AsmOperand(true, false, false));
  // A clobber has no value, so an empty build value is passed. It still gets a cell in the chain,
  // with type void and a null second operand.
  operands.Add(GoBuildValue(), GoAsmOperand{});
  GoBuildList list = builder.AsmStatement(&record, std::move(operands), line3);
  ASSERT_EQ(list.statements.size(), 1u);
  EXPECT_EQ(list.statements[0]->Kind(), di_assembly);
  // The head of the list is the sync node made for line3; the assembler expression is the root
  // after it.
  const GoRootCvm* root = list.roots.Head()->Next();
  const GoAsmCvm* assembly = root->AsRootExpr(go_any_kind)->Expr()->AsAsm();
  ASSERT_NE(assembly, nullptr);
  EXPECT_EQ(assembly->Record(), &record);
  // Outermost the operand added first: the output, typed by what its pointer points to.
  const GoAsmArgCvm* output = assembly->Op1()->AsAsmArg();
  EXPECT_TRUE(output->Operand().output);
  EXPECT_EQ(universe.NameOf(output->Type()), "long");
  const GoAsmArgCvm* input = output->Op1()->AsAsmArg();
  EXPECT_EQ(universe.NameOf(input->Type()), "int");
  const GoAsmArgCvm* clobber = input->Op1()->AsAsmArg();
  EXPECT_EQ(universe.NameOf(clobber->Type()), "void");
  EXPECT_EQ(clobber->Op2(), nullptr);
  EXPECT_EQ(clobber->Op1()->Kind(), go_asm_arg_end);
}

// A false condition jumps to L1, the else part; the then part ends with a jump to L2 past it. With
// the constant 0 used here the jump to L1 is taken, the 2 is evaluated and control runs on into
// L2.
TEST_F(Statements, IfWithElseJumpsAroundTheElsePart) {
  GoBuildList thenPart = builder.ExpressionStatement(constant(1, "int"), DiSourceRange(), di_expression);
  GoBuildList elsePart = builder.ExpressionStatement(constant(2, "int"), DiSourceRange(), di_expression);
  GoBuildList list = builder.If(constant(0, "int"), true, std::move(thenPart), &elsePart, line3);
  EXPECT_EQ(text(list),
            "sync If\njumpf L1 (const int 0)\nexpr (const int 1)\njump L2\nlabel L1\nexpr (const int 2)\nlabel L2\n");
}

TEST_F(Statements, Loops) {
  GoBuildList body = builder.ExpressionStatement(constant(1, "int"), DiSourceRange(), di_expression);
  GoBuildList loop = builder.While(constant(5, "int"), std::move(body), line3, 0);
  EXPECT_EQ(static_cast<GoLabelCvm*>(loop.roots.Head())->Pragma(), nullptr);
  // The loop label stands before the sync node, so each jump back to L1 also passes the debug
  // position of the condition.
  EXPECT_EQ(text(loop), "label L1\nsync While\njumpf L2 (const int 5)\nexpr (const int 1)\njump L1\nlabel L2\n");

  GoBuildList doBody = builder.ExpressionStatement(constant(1, "int"), DiSourceRange(), di_expression);
  GoBuildList doLoop = builder.DoWhile(constant(5, "int"), std::move(doBody), line3, 4);
  // The cast is unchecked and relies on the loop starting with its label, as the printed text
  // confirms.
  auto* head = static_cast<GoLabelCvm*>(doLoop.roots.Head());
  auto* pragma = dynamic_cast<GoPragmaUnroll*>(head->Pragma());
  ASSERT_NE(pragma, nullptr);
  EXPECT_EQ(pragma->Count(), 4u);
  // The test comes at the end and jumps back while true, so the body runs at least once and no
  // exit label is needed.
  EXPECT_EQ(text(doLoop), "label L1 unroll=4\nexpr (const int 1)\nsync DoWhile\njumpt L1 (const int 5)\n");

  // Start and step are passed by pointer, unlike the condition.
  GoBuildValue start = constant(0, "int");
  GoBuildValue step = constant(2, "int");
  GoBuildList forBody = builder.ExpressionStatement(constant(1, "int"), DiSourceRange(), di_expression);
  GoBuildList forLoop = builder.For(&start, constant(5, "int"), &step, std::move(forBody),
                                    GoForRanges{line3, line3, line3, line3}, 0);
  // The initialisation stands before L1 and so runs once. The update comes after the body, just
  // before the jump back, and has a sync node of its own.
  EXPECT_EQ(text(forLoop), "sync ForInit\nexpr (const int 0)\nlabel L1\nsync ForCond\njumpf L2 (const int 5)\n"
                           "expr (const int 1)\nsync ForUpdate\nexpr (const int 2)\njump L1\nlabel L2\n");
}

// With no default label given, the switch makes L1 and places it behind the body, so a value that
// matches no case skips the body.
TEST_F(Statements, SwitchWithoutDefaultGetsALabelAfterTheBody) {
  GoBuildList body = builder.ExpressionStatement(constant(1, "int"), DiSourceRange(), di_expression);
  GoBuildList list = builder.Switch(constant(3, "int"), nullptr, std::move(body), line3);
  EXPECT_EQ(text(list), "sync Switch\nswitch L1 (const int 3)\nexpr (const int 1)\nlabel L1\n");
}

// A value adds a return root before the leave; a null pointer means a bare return with the leave
// alone. Both leave with 2, while Leave takes its number from the caller and, having no range,
// makes no debug statement.
TEST_F(Statements, ReturnsLeaveTheRoutine) {
  GoBuildValue value = constant(7, "int");
  GoBuildList withValue = builder.Return(&value, line3);
  EXPECT_EQ(text(withValue), "sync Return\nreturn (const int 7)\nleave 2\n");
  GoBuildList bare = builder.Return(nullptr, line3);
  EXPECT_EQ(text(bare), "sync Return\nleave 2\n");
  GoBuildList unwinding = builder.Leave(3);
  EXPECT_TRUE(unwinding.statements.empty());
  EXPECT_EQ(text(unwinding), "leave 3\n");
}

// The value of the statement expression is taken from the last expression in the list, here the
// long 9 and not the int 1 before it.
TEST_F(Statements, StatementExpressionTakesTheLastExpressionOrFalse) {
  GoBuildList list = builder.ExpressionStatement(constant(1, "int"), DiSourceRange(), di_expression);
  list.AppendList(builder.ExpressionStatement(constant(9, "long"), DiSourceRange(), di_expression));
  GoBuildValue value = builder.StatementExpression(type("long"), std::move(list));
  ASSERT_EQ(value.node->Kind(), go_stmt_expr);
  EXPECT_EQ(GoIrPrintExpr(value.node->Op1(), universe), "(const long 9)");

  const SsIntegralType boolean{8, false};
  // The fallback below builds a constant of the bool type, so that type is registered before
  // StatementExpression is called.
  PaTypeToOther::Instance().RegisterInteger(PaBoolType(), 1, &boolean);
  GoBuildList labelled = builder.Label();
  GoBuildValue fallback = builder.StatementExpression(type("int"), std::move(labelled));
  ASSERT_EQ(fallback.node->Op1()->Kind(), go_const);
  // A list with just a label offers no expression to take. The fallback constant keeps the bool
  // type although the statement expression was asked for as int.
  EXPECT_EQ(fallback.node->Op1()->Type(), PaBoolType());
}

// The symbol travels through the scope: adding the declaration parks it in pendingCreated, and the
// next statement added takes it and clears the field. A debugger thus sees x as created after its
// declaration has run, not during it.
TEST_F(Statements, AScopeHandsTheCreatedSymbolToTheNextStatement) {
  GoScopeState scope = builder.FunctionScope();
  NamedSymbol created("x");
  // An empty list adds nothing to the scope.
  builder.AddToScope(scope, GoBuildList());
  EXPECT_TRUE(scope.list.statements.empty());
  // The expression is a call because the range is null: without a waiting call there would be no
  // debug statement to carry the symbol.
  GoBuildList declaration = builder.ExpressionStatement(call(), DiSourceRange(), di_expression, &created);
  builder.AddToScope(scope, std::move(declaration));
  EXPECT_EQ(scope.pendingCreated, &created);
  builder.AddToScope(scope, builder.ExpressionStatement(call(), DiSourceRange(), di_expression));
  ASSERT_EQ(scope.list.statements.size(), 2u);
  EXPECT_EQ(Dumped(*scope.list.statements[0]), "Expression stmt ([])");
  EXPECT_EQ(Dumped(*scope.list.statements[1]), "Expression stmt ([]) (Created: x)");
  // Adding a statement to the scope also sets its block, here the function's outermost one.
  EXPECT_EQ(scope.list.statements[1]->Block(), builder.FunctionBlock());
  EXPECT_EQ(scope.pendingCreated, nullptr);

  GoScopeState inner = builder.InnerBlock(line3, 4, scope, &created);
  EXPECT_EQ(inner.block->AsInnerBlock()->Parent(), builder.FunctionBlock());
  // Asking again with the same arguments returns the block made before, not a second one.
  EXPECT_EQ(builder.InnerBlock(line3, 4, scope, &created).block, inner.block);
  builder.DeclareSymbol(inner, &created);
  EXPECT_EQ(inner.block->Symbols().size(), 1u);
}

// Even with an empty body, Finish leaves one statement, the function's begin, mapped to the
// function block. The body's first root is the entry node.
TEST_F(Statements, FinishRecordsTheFunctionBlock) {
  builder.Finish(GoBuildList(), nullptr);
  const DiBlockMaps& maps = debug.BlockMaps();
  EXPECT_EQ(maps.functionBlocks.at(&function), builder.FunctionBlock());
  // The size is asserted first because the next line dereferences begin(), which an empty map does
  // not allow.
  ASSERT_EQ(maps.statementBlocks.size(), 1u);
  const DiStatement* begin = maps.statementBlocks.begin()->first;
  EXPECT_EQ(FunctionBlockOf(maps, begin), builder.FunctionBlock());
  EXPECT_EQ(builder.Body().roots.Head(), builder.Entry());
  EXPECT_EQ(Dumped(*begin), "FuncBegin f ([])");
}

}  // namespace
